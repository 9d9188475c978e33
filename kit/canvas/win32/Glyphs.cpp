#include "kit/canvas/glyphs.h"

#include "kit/gui/win32/windowsApi.h"

#include <algorithm>
#include <cstdint>

#include "kit/canvas/win32/Fonts.h"
#include "kit/gui/win32/dibSection.h"
#include "kit/gui/win32/wideText.h"

namespace kit {

namespace {

using i64 = std::int64_t;

// The font of the last text drawn, kept while the face, style and height stay the same (a picture's labels
// usually share them).
struct FontCache {
    Font key;
    int height = 0;
    HFONT font = nullptr;

    ~FontCache() {
        if (font) DeleteObject(font);
    }
};

HFONT cachedFont(const Font& font, int pixelHeight) {
    static FontCache cache;
    if (!cache.font || pixelHeight != cache.height || font.face != cache.key.face || font.style != cache.key.style) {
        if (cache.font) DeleteObject(cache.font);
        cache.font = gdiFont(font, pixelHeight);
        cache.key = font;
        cache.height = pixelHeight;
    }
    return cache.font;
}

// One memory device context with a 32-bit DIB section for all text, the section grown when a text needs more
// room: making both anew for each text cost more than drawing the text (the help screen draws dozens of rows).
class Scratch {
  public:
    Scratch() : dc_(CreateCompatibleDC(nullptr)) {}
    ~Scratch() {
        release();
        DeleteDC(dc_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    HDC dc() const { return dc_; }
    int stride() const { return width_; }  // pixels from one row to the next

    // Room for width x height pixels at the top left, cleared; nullptr when the section cannot be made.
    const std::uint32_t* clear(int width, int height) {
        if (width > width_ || height > height_) {
            const int w = std::max(width, width_);
            const int h = std::max(height, height_);
            release();
            std::uint32_t* bits = nullptr;
            bitmap_ = dibSection(w, h, bits);
            if (!bitmap_) return nullptr;
            old_ = SelectObject(dc_, bitmap_);
            bits_ = bits;
            width_ = w;
            height_ = h;
        }
        for (int y = 0; y < height; ++y) std::fill_n(bits_ + std::size_t(y) * std::size_t(width_), width, 0u);
        return bits_;
    }

  private:
    void release() {
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        old_ = nullptr;
        bitmap_ = nullptr;
        bits_ = nullptr;
        width_ = height_ = 0;
    }

    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

}  // namespace

bool drawGlyphs(const std::string& text, const Font& font, int pixelHeight, const Rect& area, GlyphMask& mask) {
    HFONT f = cachedFont(font, pixelHeight);
    if (!f) return false;
    const std::wstring wide = wideText(text);
    const int length = static_cast<int>(wide.size());

    // The text's box from the font's metrics: its advance, ascent and descent.
    Scratch& board = scratch();
    HDC dc = board.dc();
    // The font goes back out of the context afterwards: the font cache may delete it.
    struct Selected {
        HDC dc;
        HGDIOBJ old;
        ~Selected() { SelectObject(dc, old); }
    } const selected{dc, SelectObject(dc, f)};
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{0, 0};
    if (length > 0) GetTextExtentPoint32W(dc, wide.data(), length, &extent);

    const int margin = 2 + pixelHeight / 4;  // room for overhangs, underline and strikeout
    const i64 left = std::max<i64>(-margin, area.left);
    const i64 right = std::min<i64>(i64(extent.cx) + margin, area.right);
    const i64 top = std::max<i64>(i64(-metrics.tmAscent) - margin, area.top);
    const i64 bottom = std::min<i64>(i64(metrics.tmDescent) + margin, area.bottom);
    if (left > right || top > bottom) return false;

    const int width = int(right - left + 1);
    const int height = int(bottom - top + 1);
    const std::uint32_t* bits = board.clear(width, height);
    if (!bits) return false;
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    if (length > 0) TextOutW(dc, int(-left), int(-top), wide.data(), length);
    GdiFlush();

    mask.left = int(left);
    mask.top = int(top);
    mask.width = width;
    mask.height = height;
    mask.coverage.assign(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = bits + std::size_t(y) * std::size_t(board.stride());
        for (int x = 0; x < width; ++x)
            mask.coverage[std::size_t(y) * std::size_t(width) + x] = (row[x] & 0xFFFFFFu) != 0;
    }
    return true;
}

}  // namespace kit
