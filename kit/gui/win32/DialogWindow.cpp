#include "kit/gui/win32/DialogWindow.h"

#include "kit/gui/Dispatch.h"
#include "kit/gui/Element.h"
#include "kit/gui/win32/InputFacts.h"
#include "kit/gui/win32/Window.h"
#include "kit/gui/win32/dpi.h"
#include "kit/gui/win32/wideText.h"
#include "kit/gui/win32/windowClassNames.h"

namespace kit {

const wchar_t* const DialogWindow::CLASS_NAME = win32::DIALOG_CLASS_NAME;

DialogWindow::DialogWindow(Element* element) : element_(element) {
    CreateWindowExW(0, CLASS_NAME, wideText(element->attribute("TITLE")).c_str(), STYLE, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = win32::dpiOfWindow(window_);
}

DialogWindow::~DialogWindow() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

LRESULT DialogWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (win32::handleKeyMessage(element_, window_, message, wParam, lParam)) return 0;
    switch (message) {
        case WM_SIZE:
            // Minimised, the client area is 0 x 0 for a while: the canvases keep their size and image.
            if (wParam != SIZE_MINIMIZED) win32::layoutDialog(element_, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_GETMINMAXINFO:
            win32::minimumTrackSize(element_, reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize);
            return 0;
        case WM_SETTINGCHANGE:
            // The text size (Settings, Accessibility) changes the message font that the labels use.
            if (wParam == SPI_SETNONCLIENTMETRICS) win32::messageFontChanged();
            return DefWindowProcW(window_, message, wParam, lParam);
        case WM_DPICHANGED:
            dpiChanged(wParam, lParam);
            return 0;
        case WM_SETFOCUS:
            win32::focusFirstCanvas(element_);
            return 0;
        case WM_CLOSE:
            ShowWindow(window_, SW_HIDE);
            dispatch::dialogClosed();
            return 0;
        case WM_SYSCOMMAND:
            // The keyboard's way into the window menu (Alt, F10, Alt+Space) stays closed: those are keys.
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            return DefWindowProcW(window_, message, wParam, lParam);
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void DialogWindow::dpiChanged(WPARAM wParam, LPARAM lParam) {
    const UINT dpi = HIWORD(wParam);  // the same as across
    if (dpi == 0) return;
    dpi_ = dpi;
    win32::dpiChanged(element_, reinterpret_cast<const RECT*>(lParam));
}

}  // namespace kit
