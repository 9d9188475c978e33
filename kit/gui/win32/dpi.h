#pragma once

// Dots per inch on Windows: the layout, the canvas and the labels' font follow the dpi of the window they are
// in. 96 dpi is Windows' 100 %; the program is aware of each monitor's dpi, so every size it gives Windows is
// in device pixels.

#include "kit/gui/win32/windowsApi.h"

namespace kit::win32 {

constexpr UINT BASE_DPI = 96;

// A size given at 100 % at this dpi: round(size × dpi / 96), halves away from zero, as the canvas kit scales a
// mark's size by the device pixel ratio.
inline int scaledToDpi(int size, UINT dpi) {
    return MulDiv(size, static_cast<int>(dpi), static_cast<int>(BASE_DPI));
}

// The dpi of the monitor the window is on; 96 where Windows cannot tell.
inline UINT dpiOfWindow(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi ? dpi : BASE_DPI;
}

}  // namespace kit::win32
