#pragma once

// The top-level window of a DIALOG element: Esc, Enter and Tab are keys like any other (they reach K_ANY),
// Alt and F10 never open its menu, and its close control (or Alt+F4) hides it and ends the main loop with the
// last dialog. Its elements are laid out again whenever its size or its dpi changes (Window.cpp).

#include "kit/gui/win32/dpi.h"
#include "kit/gui/win32/windowProcedure.h"
#include "kit/gui/win32/windowsApi.h"

namespace kit {

class Element;

class DialogWindow {
  public:
    static const wchar_t* const CLASS_NAME;
    // The window's style, by which the frame around a client area of a given size is measured (Window.cpp).
    static constexpr DWORD STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

    explicit DialogWindow(Element* element);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    HWND handle() const { return window_; }
    Element* element() const { return element_; }
    // The dpi the dialog is laid out at: its monitor's when made, then as the last dpi change said.
    UINT dpi() const { return dpi_; }

  private:
    friend LRESULT CALLBACK windowProcedure<DialogWindow>(HWND, UINT, WPARAM, LPARAM);

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_DPICHANGED: the new dpi in wParam, the suggested window rectangle at lParam.
    void dpiChanged(WPARAM wParam, LPARAM lParam);

    Element* element_;
    HWND window_ = nullptr;
    UINT dpi_ = win32::BASE_DPI;
};

}  // namespace kit
