// Modal boxes: Windows' message box, which runs its own nested loop and disables the dialog it belongs to.

#include "kit/gui/win32/windowsApi.h"

#include "kit/gui/Backend.h"
#include "kit/gui/win32/wideText.h"

namespace kit::backend {

namespace {

// A message box takes no text for its buttons: a hook on this thread relabels its OK button when the box is
// first activated, before it is painted.
struct Relabel {
    HHOOK hook = nullptr;
    const wchar_t* text = nullptr;  // null once the button has it
};

thread_local Relabel relabel;

LRESULT CALLBACK onActivate(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && relabel.text) {
        SetDlgItemTextW(reinterpret_cast<HWND>(wParam), IDOK, relabel.text);
        relabel.text = nullptr;
    }
    return CallNextHookEx(relabel.hook, code, wParam, lParam);
}

}  // namespace

void messageBox(const std::string& title, const std::string& text, const std::string& buttonText) {
    if (!isOpen()) return;
    const std::wstring label = wideText(buttonText);
    // A box opened while another is open (from a handler its nested loop runs) has a hook of its own; the outer
    // box's comes back when it closes.
    const Relabel outer = relabel;
    relabel.text = label.c_str();
    relabel.hook = SetWindowsHookExW(WH_CBT, onActivate, nullptr, GetCurrentThreadId());
    MessageBoxW(GetActiveWindow(), wideText(text).c_str(), wideText(title).c_str(), MB_OK | MB_TASKMODAL);
    if (relabel.hook) UnhookWindowsHookEx(relabel.hook);
    relabel = outer;
}

}  // namespace kit::backend
