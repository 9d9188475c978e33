#include "kit/gui/Gui.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "kit/gui/CanvasWidget.h"
#include "kit/gui/DescriptionParser.h"
#include "kit/gui/DialogWidget.h"
#include "kit/gui/Dispatch.h"
#include "kit/gui/Element.h"

namespace kit {

namespace {

constexpr QSize DEFAULT_CANVAS_SIZE(320, 240);
// A description is a few hundred bytes; far larger files are refused before they fill the memory.
constexpr std::uintmax_t MAX_DESCRIPTION_BYTES = 16 << 20;

struct Kit {
    QApplication* application = nullptr;  // ours to delete, or nullptr when another one was there
    std::vector<std::unique_ptr<Element>> elements;
    std::map<std::string, Element*> names;
    std::vector<QPointer<QWidget>> windows;
};

Kit& kit() {
    static Kit k;
    return k;
}

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// EXPAND: whether the element takes the space that the dialog gains, across and down; otherwise it keeps
// the policy "still".
void setExpand(QWidget* widget, const std::string& expand, bool byDefault, QSizePolicy::Policy across,
               QSizePolicy::Policy still) {
    const bool horizontal = expand.empty() ? byDefault : expand == "YES" || expand == "HORIZONTAL";
    const bool vertical = expand.empty() ? byDefault : expand == "YES" || expand == "VERTICAL";
    widget->setSizePolicy(horizontal ? across : still, vertical ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

void place(QWidget* widget, QWidget* window, QBoxLayout* into) {
    if (into) {
        into->addWidget(widget);
        return;
    }
    auto* single = new QVBoxLayout;
    single->setContentsMargins(0, 0, 0, 0);
    single->addWidget(widget);
    window->setLayout(single);
}

// Builds the widget or layout of one element below a dialog, then those of its children.
void build(const led::Description& description, const std::vector<Element*>& made, std::size_t index, QWidget* window,
           QBoxLayout* into) {
    const led::ElementDescription& d = description.elements[index];
    Element* element = made[index];
    switch (d.kind) {
        case led::Kind::Label: {
            auto* label = new QLabel(window);
            label->setTextFormat(Qt::PlainText);
            label->setText(qt(element->attribute("TITLE")));
            // A label that spans the dialog must not widen it when its text grows.
            setExpand(label, element->attribute("EXPAND"), false, QSizePolicy::Ignored, QSizePolicy::Preferred);
            element->setWidget(label);
            place(label, window, into);
            break;
        }
        case led::Kind::Canvas: {
            QSize size = DEFAULT_CANVAS_SIZE;
            int width, height;
            if (led::DescriptionParser::parseSize(element->attribute("SIZE"), width, height))
                size = QSize(width, height);
            auto* canvas = new CanvasWidget(element, size, window);
            setExpand(canvas, element->attribute("EXPAND"), true, QSizePolicy::Expanding, QSizePolicy::Fixed);
            element->setWidget(canvas);
            place(canvas, window, into);
            break;
        }
        case led::Kind::VBox:
        case led::Kind::HBox: {
            auto* box = new QBoxLayout(d.kind == led::Kind::VBox ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            int margin = 0, gap = 0;
            led::DescriptionParser::parseCount(element->attribute("MARGIN"), margin);
            led::DescriptionParser::parseCount(element->attribute("GAP"), gap);
            box->setContentsMargins(margin, margin, margin, margin);
            box->setSpacing(gap);
            element->setLayout(box);
            for (std::size_t child : d.children) build(description, made, child, window, box);
            if (into)
                into->addLayout(box);
            else
                window->setLayout(box);
            break;
        }
        case led::Kind::Dialog:
            break;  // never inside another element
    }
}

void buildDialog(const led::Description& description, const std::vector<Element*>& made, std::size_t index) {
    Element* element = made[index];
    auto* window = new DialogWidget(element);
    window->setWindowTitle(qt(element->attribute("TITLE")));
    element->setWidget(window);
    for (std::size_t child : description.elements[index].children) build(description, made, child, window, nullptr);
    kit().windows.push_back(window);
    dispatch::addDialog(window);
}

// The canvas that gets the keyboard focus when a dialog opens: the first one in it.
CanvasWidget* firstCanvas(QWidget* window) {
    const QList<CanvasWidget*> canvases = window->findChildren<CanvasWidget*>();
    return canvases.isEmpty() ? nullptr : canvases.first();
}

void showBox(const std::string& title, const std::string& text, const std::string& buttonText) {
    if (!QApplication::instance()) return;
    QMessageBox box;
    box.setWindowTitle(qt(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(qt(text));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* button = box.addButton(qt(buttonText), QMessageBox::AcceptRole);
    box.setDefaultButton(button);
    box.setEscapeButton(button);
    box.exec();
}

}  // namespace

void open(int* argc, char*** argv) {
    if (QApplication::instance()) return;
    kit().application = new QApplication(*argc, *argv);
    // The kit decides when the loop ends: on HANDLER_CLOSE, or when the user has closed every dialog.
    QApplication::setQuitOnLastWindowClosed(false);
}

std::string load(const std::string& fileName) {
    // Only a regular file of a sane size is read: a folder, a pipe or a device would fail, block or never end.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(fileName, error);
    if (error || !std::filesystem::exists(status)) return fileName + ":0: cannot open the file";
    if (!std::filesystem::is_regular_file(status)) return fileName + ":0: cannot read the file: not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (!error && size > MAX_DESCRIPTION_BYTES)
        return fileName + ":0: the file is larger than " + std::to_string(MAX_DESCRIPTION_BYTES) + " bytes";

    std::FILE* in = std::fopen(fileName.c_str(), "rb");
    if (!in) return fileName + ":0: cannot open the file";
    std::string text;
    char buffer[65536];
    std::size_t got;
    while (text.size() <= MAX_DESCRIPTION_BYTES && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed) return fileName + ":0: cannot read the file";
    if (text.size() > MAX_DESCRIPTION_BYTES)
        return fileName + ":0: the file is larger than " + std::to_string(MAX_DESCRIPTION_BYTES) + " bytes";
    return loadText(text, fileName);
}

std::string loadText(const std::string& text, const std::string& fileName) {
    led::Description description;
    const std::string error = led::DescriptionParser::parse(text, fileName, description);
    if (!error.empty()) return error;
    if (!QApplication::instance()) return fileName + ":0: the GUI kit is not open";

    Kit& k = kit();
    std::vector<Element*> made;
    made.reserve(description.elements.size());
    for (led::ElementDescription& d : description.elements) {
        k.elements.push_back(std::make_unique<Element>(d.name, d.kind, d.attributes));
        made.push_back(k.elements.back().get());
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        const led::ElementDescription& d = description.elements[i];
        if (d.parent != led::NO_PARENT) made[i]->setParent(made[d.parent]);
        if (!d.name.empty()) k.names[d.name] = made[i];  // a later load takes the name over
    }
    for (std::size_t i = 0; i < made.size(); ++i)
        if (description.elements[i].kind == led::Kind::Dialog) buildDialog(description, made, i);
    return "";
}

void close() {
    Kit& k = kit();
    for (const QPointer<QWidget>& window : k.windows) delete window.data();
    k.windows.clear();
    k.names.clear();
    k.elements.clear();
    registry::clear();
    dispatch::reset();
    delete k.application;
    k.application = nullptr;
}

Element* lookup(const std::string& name) {
    const auto found = kit().names.find(name);
    return found == kit().names.end() ? nullptr : found->second;
}

void map(Element* dialog) {
    if (!dialog || dialog->kind() != led::Kind::Dialog || !dialog->widget()) return;
    QWidget* window = dialog->widget();
    window->ensurePolished();
    const QSize hint = window->sizeHint();
    if (!window->testAttribute(Qt::WA_Resized) && hint.isValid()) window->resize(hint);
    window->winId();
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
    for (CanvasWidget* canvas : window->findChildren<CanvasWidget*>()) canvas->fitImage();
}

void showCentered(Element* dialog) {
    if (!dialog || dialog->kind() != led::Kind::Dialog || !dialog->widget()) return;
    map(dialog);
    QWidget* window = dialog->widget();
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        // move() places the frame; its size is known once the native window exists.
        const QRect area = screen->availableGeometry();
        const QSize frame = window->frameGeometry().size();
        window->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (CanvasWidget* canvas = firstCanvas(window)) canvas->setFocus(Qt::OtherFocusReason);
}

void mainLoop() {
    dispatch::runLoop();
}

void alarm(const std::string& title, const std::string& message, const std::string& buttonText) {
    showBox(title, message, buttonText);
}

void message(const std::string& title, const std::string& text) {
    showBox(title, text, "OK");
}

void setTitle(Element* element, const std::string& title) {
    if (!element) return;
    element->setAttribute("TITLE", title);
    if (element->kind() == led::Kind::Dialog && element->widget()) {
        element->widget()->setWindowTitle(qt(title));
    } else if (auto* label = qobject_cast<QLabel*>(element->widget())) {
        label->setText(qt(title));
    }
}

}  // namespace kit
