#include "kit/gui/Gui.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "kit/gui/Backend.h"
#include "kit/gui/DescriptionParser.h"
#include "kit/gui/Dispatch.h"
#include "kit/gui/Element.h"

namespace kit {

namespace {

// A description is a few hundred bytes; far larger files are refused before they fill the memory.
constexpr std::uintmax_t MAX_DESCRIPTION_BYTES = 16 << 20;

struct Kit {
    std::vector<std::unique_ptr<Element>> elements;
    std::map<std::string, Element*> names;
};

Kit& kit() {
    static Kit k;
    return k;
}

}  // namespace

void open(int* argc, char*** argv) {
    backend::open(argc, argv);
}

std::string load(const std::string& fileName) {
    // Only a regular file of a sane size is read: a folder, a pipe or a device would fail, block or never end.
    // The name is UTF-8 text, whatever the system's own narrow encoding (on Windows, a code page).
    const std::filesystem::path path = std::filesystem::u8path(fileName);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return fileName + ":0: cannot open the file";
    if (!std::filesystem::is_regular_file(status)) return fileName + ":0: cannot read the file: not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > MAX_DESCRIPTION_BYTES)
        return fileName + ":0: the file is larger than " + std::to_string(MAX_DESCRIPTION_BYTES) + " bytes";

    // Opened by its path, not its narrow name: on Windows a wide name, whatever code page the system uses.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fileName + ":0: cannot open the file";
    std::string text;
    char buffer[65536];
    while (text.size() <= MAX_DESCRIPTION_BYTES && in.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return fileName + ":0: cannot read the file";
    if (text.size() > MAX_DESCRIPTION_BYTES)
        return fileName + ":0: the file is larger than " + std::to_string(MAX_DESCRIPTION_BYTES) + " bytes";
    return loadText(text, fileName);
}

std::string loadText(const std::string& text, const std::string& fileName) {
    led::Description description;
    const std::string error = led::DescriptionParser::parse(text, fileName, description);
    if (!error.empty()) return error;
    if (!backend::isOpen()) return fileName + ":0: the GUI kit is not open";

    Kit& k = kit();
    std::vector<Element*> made;
    made.reserve(description.elements.size());
    for (led::ElementDescription& d : description.elements) {
        k.elements.push_back(std::make_unique<Element>(d.name, d.kind, d.attributes));
        made.push_back(k.elements.back().get());
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        const led::ElementDescription& d = description.elements[i];
        for (std::size_t child : d.children) made[i]->addChild(made[child]);
        if (!d.name.empty()) k.names[d.name] = made[i];  // a later load takes the name over
    }
    for (Element* element : made) {
        if (element->kind() != led::Kind::Dialog) continue;
        backend::buildDialog(element);
        dispatch::addDialog(element);
    }
    return "";
}

void close() {
    Kit& k = kit();
    backend::destroyWindows();
    k.names.clear();
    k.elements.clear();
    registry::clear();
    dispatch::reset();
    backend::close();
}

Element* lookup(const std::string& name) {
    const auto found = kit().names.find(name);
    return found == kit().names.end() ? nullptr : found->second;
}

void map(Element* dialog) {
    if (isDialog(dialog)) backend::map(dialog);
}

void showCentered(Element* dialog) {
    if (isDialog(dialog)) backend::showCentered(dialog);
}

void mainLoop() {
    dispatch::runLoop();
}

void alarm(const std::string& title, const std::string& message, const std::string& buttonText) {
    backend::messageBox(title, message, buttonText);
}

void message(const std::string& title, const std::string& text) {
    backend::messageBox(title, text, "OK");
}

void setTitle(Element* element, const std::string& title) {
    if (!element) return;
    element->setAttribute("TITLE", title);
    backend::setTitle(element, title);
}

std::string programPath() {
    return backend::programPath();
}

ToolkitArguments toolkitArguments() {
    return backend::toolkitArguments();
}

}  // namespace kit
