#include "kit/canvas/win32/ClipboardTarget.h"

#include <cmath>

#include "kit/canvas/pictureSize.h"
#include "kit/gui/lengthUnits.h"

namespace kit {

namespace {

// The screen's pixels per millimetre along one side, as its device context reports them; 96 dots per inch
// when it reports no size.
double screenPixelsPerMm(HDC screen, bool across) {
    const int pixels = GetDeviceCaps(screen, across ? HORZRES : VERTRES);
    const int mm = GetDeviceCaps(screen, across ? HORZSIZE : VERTSIZE);
    return pixels > 0 && mm > 0 ? double(pixels) / mm : DEFAULT_PIXELS_PER_MM;
}

// The picture's frame along one side, truncated to hundredths of a millimetre.
LONG hundredthsOfMm(int pixels, double pixelsPerMm) {
    return LONG(std::trunc(pixels * 100 / pixelsPerMm));
}

// Another program may hold the clipboard open for a moment.
bool openClipboard(HWND owner) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

std::unique_ptr<ClipboardTarget> ClipboardTarget::create(const std::string& size) {
    int width = 0;
    int height = 0;
    if (!pictureSize(size, width, height)) return nullptr;
    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    const double xres = screenPixelsPerMm(screen, true);
    const double yres = screenPixelsPerMm(screen, false);
    const RECT frame{0, 0, hundredthsOfMm(width, xres), hundredthsOfMm(height, yres)};
    HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
    ReleaseDC(nullptr, screen);
    if (!dc) return nullptr;
    return std::unique_ptr<ClipboardTarget>(new ClipboardTarget(dc, width, height, xres));
}

ClipboardTarget::ClipboardTarget(HDC dc, int width, int height, double pixelsPerMmX)
    : dc_(dc), width_(width), height_(height), pixelsPerMmX_(pixelsPerMmX) {
    surface_.emplace(dc, width, height);
}

ClipboardTarget::~ClipboardTarget() {
    surface_.reset();
    HENHMETAFILE picture = CloseEnhMetaFile(dc_);
    if (!picture) return;
    // The window the copy was made in owns the clipboard's new contents.
    if (openClipboard(GetActiveWindow())) {
        EmptyClipboard();
        if (SetClipboardData(CF_ENHMETAFILE, picture)) picture = nullptr;  // the clipboard's now
        CloseClipboard();
    }
    if (picture) DeleteEnhMetaFile(picture);
}

}  // namespace kit
