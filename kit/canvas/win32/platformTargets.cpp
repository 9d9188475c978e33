#include "kit/canvas/platformTargets.h"

#include "kit/canvas/win32/WindowTarget.h"
#include "kit/gui/win32/CanvasWindow.h"

namespace kit {

std::unique_ptr<Target> windowTarget(Element* canvasElement) {
    return std::make_unique<WindowTarget>(canvasElement ? canvasWindowOf(canvasElement) : nullptr);
}

// Printing and the clipboard have no Windows target yet: the commands that use them do nothing.
std::unique_ptr<Target> printerTarget(const std::string&) {
    return nullptr;
}

std::unique_ptr<Target> clipboardTarget(const std::string&) {
    return nullptr;
}

}  // namespace kit
