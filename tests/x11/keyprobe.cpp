// A dialog with one canvas, built on the GUI kit alone, that prints the code of every key it receives on a
// line of its own; Ctrl+Q ends it. The key tests drive it on a real X display to see what real keys give.
// The description is keyprobe.led beside this file, or the file named by the first argument.

#include <cstdio>
#include <string>

#include "kit/gui/Gui.h"
#include "kit/gui/KeyCodes.h"
#include "kit/gui/qt/CanvasWidget.h"

namespace {

int probeRedraw(kit::Element* element, float, float) {
    if (kit::CanvasWidget* canvas = kit::canvasWidgetOf(element)) {
        canvas->image().fill(0xFFFFFF);
        canvas->changed(canvas->image().rect());
    }
    return kit::HANDLER_DEFAULT;
}

int probeKey(kit::Element*, int key) {
    std::printf("%d\n", key);
    std::fflush(stdout);
    return key == kit::K_cQ ? kit::HANDLER_CLOSE : kit::HANDLER_DEFAULT;
}

}  // namespace

int main(int argc, char** argv) {
    kit::open(&argc, &argv);
    const std::string error = kit::load(argc > 1 ? argv[1] : KEYPROBE_LED);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        kit::close();
        return 1;
    }
    kit::registerHandler("probeRedraw", probeRedraw);
    kit::registerHandler("probeKey", probeKey);
    kit::Element* probe = kit::lookup("probe");
    kit::map(probe);
    kit::showCentered(probe);
    kit::mainLoop();
    kit::close();
    return 0;
}
