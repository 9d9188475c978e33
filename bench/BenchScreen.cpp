/*
 * Keeps one benchmark dialog for each canvas size, made on its first request and held in a
 * function-local map until closeAll. open builds the dialog from description text, places it to
 * the right of the earlier ones and hands out its controller only after the window is exposed. A
 * size that failed stays in the map without a controller, so later requests for it return null
 * without retrying.
 */
#include "bench/BenchScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <map>
#include <string>
#include <utility>

#include "bench/canvasSizes.h"
#include "kit/canvas/Canvas.h"
#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "kit/gui/qt/Window.h"

namespace {

// Screens keyed by (width, height), and the x position where the next dialog goes.
struct Screens {
    std::map<std::pair<int, int>, std::unique_ptr<BenchScreen>> bySize;
    int nextLeft = 0;
};

Screens& screens() {
    static Screens s;
    return s;
}

// Lets the window system show the dialog and ask for its first paint, so that no figure pays for it.
bool waitUntilExposed(QWidget* window) {
    QElapsedTimer clock;
    clock.start();
    // Gives up after ten seconds of handling events in 20 ms slices.
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (window->windowHandle() && window->windowHandle()->isExposed()) {
            // One more full pass handles the paint that exposure queued.
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

}  // namespace

BenchScreen* BenchScreen::of(int width, int height) {
    Screens& s = screens();
    // operator[] inserts an empty pointer for a size not seen before.
    std::unique_ptr<BenchScreen>& screen = s.bySize[{width, height}];
    if (!screen) {
        screen.reset(new BenchScreen);
        if (!screen->open(width, height, s.nextLeft)) return nullptr;
        // Only a successful open moves the next dialog's left edge.
        s.nextLeft += width;
    }
    return screen->prj_ ? screen.get() : nullptr;
}

void BenchScreen::closeAll() {
    screens().bySize.clear();
}

bool BenchScreen::open(int width, int height, int left) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Each name carries the size, so every screen's elements have names of their own in the kit.
    const std::string dialog = "dialog" + size, label = "label" + size, canvas = "canvas" + size;
    const std::string description = dialog + " = DIALOG[TITLE=\"kelvo bench " + size + "\"](VBOX(" + label + ", " +
                                    canvas + "))\n" + label + " = LABEL[TITLE=\" \", EXPAND=HORIZONTAL]\n" + canvas +
                                    " = CANVAS[SIZE=" + size + "]\n";
    if (!kit::loadText(description, "bench.led").empty()) return false;
    kit::Element* dialogElement = kit::lookup(dialog);
    kit::map(dialogElement);
    widget_ = kit::canvasWidgetOf(kit::lookup(canvas));
    // The image must hold the device pixels: for example, a 640x480 canvas at ratio 2 must be
    // 1280x960.
    if (!widget_ || widget_->image().size() != QSize(devicePixels(width), devicePixels(height))) return false;
    // Built between the mapping and the showing, as the program does at start-up.
    auto controller = std::make_unique<Prj>(kit::Canvas::onElement(kit::lookup(canvas)), kit::lookup(label));
    kit::showCentered(dialogElement);
    kit::widgetOf(dialogElement)->move(left, 0);
    if (!waitUntilExposed(kit::widgetOf(dialogElement))) return false;
    // prj_ is set only after exposure succeeds, and it is what of checks.
    prj_ = std::move(controller);
    reset();
    return true;
}

void BenchScreen::reset() {
    prj_->fit();
    prj_->canvas->flush();
}
