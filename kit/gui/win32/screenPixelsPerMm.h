#pragma once

// The screen's pixels per millimetre as the canvases and the clipboard count them on Windows: in device pixels
// at a window's dpi, so that points keep their look at every scale.

#include "kit/gui/win32/windowsApi.h"

namespace kit::win32 {

// From the screen's size in pixels and millimetres, as the display driver reports them, at the dpi of the
// window drawn in; 96 dots per inch at 100 % when the driver does not report them.
double screenPixelsPerMm(bool across, UINT dpi);

}  // namespace kit::win32
