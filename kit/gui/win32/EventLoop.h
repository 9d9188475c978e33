#pragma once

// What the kit's windows share while the kit is open: the labels' font (the system's message font).

#include "kit/gui/win32/windowsApi.h"

namespace kit::win32 {

HFONT labelFont();

}  // namespace kit::win32
