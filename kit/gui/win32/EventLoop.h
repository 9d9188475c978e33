#pragma once

// What the kit's windows share while the kit is open: the window that owns what the program puts on the
// clipboard.

#include "kit/gui/win32/windowsApi.h"

namespace kit::win32 {

// A message-only window made when the kit opens: Windows lets only a window empty and fill the clipboard.
// nullptr while the kit is closed.
HWND clipboardOwner();

}  // namespace kit::win32
