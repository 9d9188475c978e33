#include "kit/canvas/win32/ClipboardTarget.h"

#include <cmath>
#include <cstring>
#include <new>

#include "kit/canvas/pictureSize.h"
#include "kit/canvas/pngFile.h"
#include "kit/gui/win32/EventLoop.h"
#include "kit/gui/win32/dpi.h"
#include "kit/gui/win32/screenPixelsPerMm.h"

namespace kit {

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t TRANSPARENT_GROUND = 0;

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

// Hands the clipboard size bytes of global memory in this format, as it asks, after write(bytes) has filled
// them.
template <class Write>
void placeGlobal(UINT format, std::size_t size, Write write) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return;
    if (auto* bytes = static_cast<unsigned char*>(GlobalLock(memory))) {
        write(bytes);
        GlobalUnlock(memory);
        if (SetClipboardData(format, memory)) return;  // the clipboard's now
    }
    GlobalFree(memory);
}

void placeBytes(UINT format, const std::string& data) {
    placeGlobal(format, data.size(), [&](unsigned char* bytes) { std::memcpy(bytes, data.data(), data.size()); });
}

// A bitmap as CF_DIB: the header, then rows from the bottom as most programs read them best.
void placeDib(const PixelImage& image) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = image.width();
    header.biHeight = image.height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const std::size_t row = std::size_t(image.width()) * 4;
    placeGlobal(CF_DIB, sizeof header + row * std::size_t(image.height()), [&](unsigned char* bytes) {
        std::memcpy(bytes, &header, sizeof header);
        for (int y = 0; y < image.height(); ++y) {
            auto* out =
                reinterpret_cast<std::uint32_t*>(bytes + sizeof header + row * std::size_t(image.height() - 1 - y));
            for (int x = 0; x < image.width(); ++x) out[x] = image.pixel(x, y);
        }
    });
}

}  // namespace

std::unique_ptr<ClipboardTarget> ClipboardTarget::create(const std::string& size) {
    int width = 0;
    int height = 0;
    if (!pictureSize(size, width, height)) return nullptr;
    // The copy is made from the active window: its dpi gives the canvas's device pixels their size.
    const UINT dpi = win32::dpiOfWindow(GetActiveWindow());
    const double xres = win32::screenPixelsPerMm(true, dpi);
    const double yres = win32::screenPixelsPerMm(false, dpi);
    const RECT frame{0, 0, hundredthsOfMm(width, xres), hundredthsOfMm(height, yres)};
    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
    ReleaseDC(nullptr, screen);
    if (!dc) return nullptr;
    return std::unique_ptr<ClipboardTarget>(
        new ClipboardTarget(dc, width, height, xres, double(dpi) / win32::BASE_DPI));
}

ClipboardTarget::ClipboardTarget(HDC dc, int width, int height, double pixelsPerMmX, double ratio)
    : dc_(dc), width_(width), height_(height), pixelsPerMmX_(pixelsPerMmX), ratio_(ratio) {
    surface_.emplace(dc, width, height);
    try {
        onWhite_ = PixelImage(width, height, WHITE);
        transparent_ = PixelImage(width, height, TRANSPARENT_GROUND);
    } catch (const std::bad_alloc&) {
        onWhite_ = transparent_ = PixelImage();  // the metafile alone
    }
    whiteSurface_.bind(onWhite_.buffer());
    transparentSurface_.bind(transparent_.buffer());
    all_.emplace(&*surface_, &bitmaps_);
}

void ClipboardTarget::placeBitmaps() {
    if (onWhite_.isEmpty()) return;
    // The name that image editors and browsers register for PNG data.
    const UINT pngFormat = RegisterClipboardFormatW(L"PNG");
    try {
        if (pngFormat) placeBytes(pngFormat, pngFile(transparent_.buffer()));
    } catch (const std::bad_alloc&) {
        // The PNG is left out; the bitmap on white may still fit.
    }
    placeDib(onWhite_);
}

ClipboardTarget::~ClipboardTarget() {
    all_.reset();
    surface_.reset();
    HENHMETAFILE picture = CloseEnhMetaFile(dc_);
    if (!picture) return;
    if (openClipboard(win32::clipboardOwner())) {
        EmptyClipboard();
        if (SetClipboardData(CF_ENHMETAFILE, picture)) picture = nullptr;  // the clipboard's now
        placeBitmaps();
        CloseClipboard();
    }
    if (picture) DeleteEnhMetaFile(picture);
}

}  // namespace kit
