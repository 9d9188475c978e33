// Every valid seed of the fuzzer's corpus builds on the real GUI kit: each named element can be looked up with
// its kind, and each dialog maps and shows. Every broken seed builds nothing and gives the parser's error.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/gui/DescriptionParser.h"
#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"
#include "kit/gui/qt/Window.h"

namespace {

namespace fs = std::filesystem;
using kit::led::Kind;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool hasKind(const kit::Element* element, Kind kind) {
    switch (kind) {
        case Kind::Dialog:
            return kit::isDialog(element);
        case Kind::Label:
            return kit::isLabel(element);
        case Kind::Canvas:
            return kit::isCanvas(element);
        case Kind::VBox:
        case Kind::HBox:
            return element && !kit::isDialog(element) && !kit::isLabel(element) && !kit::isCanvas(element);
    }
    return false;
}

TEST(DescriptionBuildTest, ValidSeedsBuildAndShowBrokenOnesBuildNothing) {
    // KELVO_CORPUS_DIR checks another corpus instead, such as the inputs a fuzz run collected in build-fuzz/corpus.
    const char* other = std::getenv("KELVO_CORPUS_DIR");
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(other && *other ? other : CORPUS_DIR))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    static int argc = 1;
    static char name[] = "DescriptionBuildTest";
    static char* args[] = {name, nullptr};
    static char** argv = args;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = read(path);
        kit::led::Description description;
        const std::string parsed = kit::led::DescriptionParser::parse(text, "seed.led", description);

        kit::open(&argc, &argv);
        const std::string error = kit::loadText(text, "seed.led");
        EXPECT_EQ(error, parsed);
        for (const kit::led::ElementDescription& d : description.elements) {
            if (d.name.empty()) continue;
            kit::Element* element = kit::lookup(d.name);
            if (!error.empty()) {
                EXPECT_EQ(element, nullptr) << d.name;
                continue;
            }
            ASSERT_NE(element, nullptr) << d.name;
            EXPECT_TRUE(hasKind(element, d.kind)) << d.name;
            if (d.kind != Kind::Dialog) continue;
            kit::map(element);
            kit::showCentered(element);
            ASSERT_NE(kit::widgetOf(element), nullptr);
            EXPECT_TRUE(kit::widgetOf(element)->isVisible()) << d.name;
            // A dialog whose content takes no room (a lone label that expands) has no area to expose.
            if (!kit::widgetOf(element)->size().isEmpty()) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(kit::widgetOf(element))) << d.name;
            }
        }
        QApplication::processEvents();
        kit::close();
    }
}

}  // namespace
