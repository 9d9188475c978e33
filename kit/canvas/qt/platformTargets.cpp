/*
 * Chooses this build's implementations for the canvas's window, printer and clipboard targets.
 */
#include "kit/canvas/platformTargets.h"

#include "kit/canvas/qt/ClipboardTarget.h"
#include "kit/canvas/qt/PrinterTarget.h"
#include "kit/canvas/qt/WindowTarget.h"
#include "kit/gui/qt/CanvasWidget.h"

namespace kit {

std::unique_ptr<Target> windowTarget(Element* canvasElement) {
    // A null element still yields a target, one that never draws.
    return std::make_unique<WindowTarget>(canvasElement ? canvasWidgetOf(canvasElement) : nullptr);
}

std::unique_ptr<Target> printerTarget(const std::string& jobName) {
    return PrinterTarget::create(jobName);
}

std::unique_ptr<Target> clipboardTarget(const std::string& size) {
    return ClipboardTarget::create(size);
}

}  // namespace kit
