/*
 * Builds the canvas's Windows targets: a canvas element's window, a page of the default printer,
 * and the clipboard, each made by its own target class.
 */
#include "kit/canvas/platformTargets.h"

#include "kit/canvas/win32/ClipboardTarget.h"
#include "kit/canvas/win32/PrinterTarget.h"
#include "kit/canvas/win32/WindowTarget.h"
#include "kit/gui/win32/CanvasWindow.h"

namespace kit {

std::unique_ptr<Target> windowTarget(Element* canvasElement) {
    // A null element still yields a target, one that never draws.
    return std::make_unique<WindowTarget>(canvasElement ? canvasWindowOf(canvasElement) : nullptr);
}

std::unique_ptr<Target> printerTarget(const std::string& jobName) {
    // Null when there is no default printer or it cannot start the document.
    return PrinterTarget::create(jobName);
}

std::unique_ptr<Target> clipboardTarget(const std::string& size) {
    return ClipboardTarget::create(size);
}

}  // namespace kit
