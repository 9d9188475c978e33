// Modal boxes: Windows' message box, which runs its own nested loop and disables the dialog it belongs to.

#include "kit/gui/win32/windowsApi.h"

#include "kit/gui/Backend.h"
#include "kit/gui/win32/wideText.h"

namespace kit::backend {

// The box's one button is Windows' own OK: a message box takes no text for its buttons.
void messageBox(const std::string& title, const std::string& text, const std::string&) {
    if (!isOpen()) return;
    MessageBoxW(GetActiveWindow(), wideText(text).c_str(), wideText(title).c_str(), MB_OK | MB_TASKMODAL);
}

}  // namespace kit::backend
