#pragma once

// What the kit's windows share while the kit is open: the labels' font (the system's message font), one for
// each dpi that a dialog has been shown at.

#include "kit/gui/win32/windowsApi.h"

namespace kit::win32 {

HFONT labelFont(UINT dpi);

}  // namespace kit::win32
