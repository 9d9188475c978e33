#pragma once

// The windows that show a description's elements: a DialogWindow for each dialog, a static control for a
// label, a CanvasWindow for a canvas; boxes are layouts of their own, without a window. Window.cpp builds them
// (backend::buildDialog), keeps which window shows which element and lays each dialog out.

#include "kit/gui/win32/windowsApi.h"

namespace kit {

class Element;

namespace win32 {

// The window that shows an element: a dialog's, a label's, a canvas's; nullptr for a box and for an element
// whose window is gone.
HWND windowOf(const Element* element);
// Places a dialog's elements in its client area of this size.
void layoutDialog(const Element* dialog, int width, int height);
// Gives the keyboard focus to the dialog's first canvas, if it has one.
void focusFirstCanvas(const Element* dialog);
// The dialog's window has taken a new dpi: its labels' font follows, it takes the rectangle Windows suggests
// (when given) and lays its elements out at the new dpi, and its canvases are painted anew.
void dpiChanged(const Element* dialog, const RECT* suggested);
// The smallest frame the dialog can be given: its layout with each canvas 1 x 1 and each label its text's
// height. Left as it is for a dialog without windows.
void minimumTrackSize(const Element* dialog, POINT& size);
// The system's message font has changed: every dialog's labels take it and each dialog is laid out again at its
// size.
void messageFontChanged();

}  // namespace win32
}  // namespace kit
