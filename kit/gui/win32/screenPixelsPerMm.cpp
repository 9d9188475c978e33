#include "kit/gui/win32/screenPixelsPerMm.h"

#include "kit/gui/lengthUnits.h"
#include "kit/gui/win32/dpi.h"

namespace kit::win32 {

// Windows gives the size in millimetres for the system's dpi (at 200 % it halves), so the pixels per millimetre
// follow that dpi by themselves; only a window at another dpi than the system's (a monitor of another scale)
// scales them.
double screenPixelsPerMm(bool across, UINT dpi) {
    HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, across ? HORZRES : VERTRES);
    const int mm = GetDeviceCaps(screen, across ? HORZSIZE : VERTSIZE);
    const int systemDpi = GetDeviceCaps(screen, across ? LOGPIXELSX : LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (mm <= 0 || pixels <= 0) return DEFAULT_PIXELS_PER_MM * dpi / BASE_DPI;
    const double perMm = static_cast<double>(pixels) / mm;
    return systemDpi > 0 && static_cast<UINT>(systemDpi) != dpi ? perMm * dpi / systemDpi : perMm;
}

}  // namespace kit::win32
