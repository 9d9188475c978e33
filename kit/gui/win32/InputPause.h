#pragma once

// While it lives, the active window (the dialog a key command came from) takes no keys and no clicks: a printer
// driver that asks for a file name runs its own window inside the job, and a second command must not start
// while the first runs. Paints still pass. The window and its keyboard focus come back when it ends.

#include "kit/gui/win32/windowsApi.h"

namespace kit::win32 {

class InputPause {
  public:
    InputPause() : window_(GetActiveWindow()), focus_(GetFocus()) {
        if (window_ && IsWindowEnabled(window_))
            EnableWindow(window_, FALSE);
        else
            window_ = nullptr;
    }
    ~InputPause() {
        if (!window_) return;
        EnableWindow(window_, TRUE);
        if (focus_ && IsWindow(focus_)) SetFocus(focus_);
    }
    InputPause(const InputPause&) = delete;
    InputPause& operator=(const InputPause&) = delete;

  private:
    HWND window_;
    HWND focus_;
};

}  // namespace kit::win32
