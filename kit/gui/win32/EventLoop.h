#pragma once

// What the kit's windows share while the kit is open: the labels' font (the system's message font), one for
// each dpi that a dialog has been shown at, and the window that owns what the program puts on the clipboard.

#include "kit/gui/win32/windowsApi.h"

#include <functional>

namespace kit::win32 {

HFONT labelFont(UINT dpi);
// Makes the labels' fonts anew from the system's message font: relabel gives every label its new font (through
// labelFont), after which the old fonts, which no label holds any more, are deleted.
void renewLabelFonts(const std::function<void()>& relabel);
// A message-only window made when the kit opens: Windows lets only a window empty and fill the clipboard.
// nullptr while the kit is closed.
HWND clipboardOwner();

}  // namespace kit::win32
