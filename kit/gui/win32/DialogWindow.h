#pragma once

// The top-level window of a DIALOG element: Esc, Enter and Tab are keys like any other (they reach K_ANY),
// Alt and F10 never open its menu, and its close control (or Alt+F4) hides it and ends the main loop with the
// last dialog. Its elements are laid out again whenever its size changes (Window.cpp).

#include "kit/gui/win32/windowProcedure.h"
#include "kit/gui/win32/windowsApi.h"

namespace kit {

class Element;

class DialogWindow {
  public:
    static const wchar_t* const CLASS_NAME;

    explicit DialogWindow(Element* element);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    HWND handle() const { return window_; }
    Element* element() const { return element_; }

  private:
    friend LRESULT CALLBACK windowProcedure<DialogWindow>(HWND, UINT, WPARAM, LPARAM);

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    Element* element_;
    HWND window_ = nullptr;
};

}  // namespace kit
