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

// A memory device context with a 32-bit DIB section of its own, released at the end of the scope.
class GlyphBitmap {
  public:
    GlyphBitmap(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        std::uint32_t* bits = nullptr;
        bitmap_ = dibSection(width, height, bits);
        bits_ = bits;
        if (bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~GlyphBitmap() {
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    GlyphBitmap(const GlyphBitmap&) = delete;
    GlyphBitmap& operator=(const GlyphBitmap&) = delete;

    HDC dc() const { return dc_; }
    const std::uint32_t* bits() const { return bits_; }  // zeroed when made; null when it could not be made

  private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
};

}  // namespace

bool drawGlyphs(const std::string& text, const Font& font, int pixelHeight, const Rect& area, GlyphMask& mask) {
    HFONT f = cachedFont(font, pixelHeight);
    if (!f) return false;
    const std::wstring wide = wideText(text);
    const int length = static_cast<int>(wide.size());

    // The text's box from the font's metrics: its advance, ascent and descent.
    HDC measure = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(measure, f);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure, &metrics);
    SIZE extent{0, 0};
    if (length > 0) GetTextExtentPoint32W(measure, wide.data(), length, &extent);
    SelectObject(measure, oldFont);
    DeleteDC(measure);

    const int margin = 2 + pixelHeight / 4;  // room for overhangs, underline and strikeout
    const i64 left = std::max<i64>(-margin, area.left);
    const i64 right = std::min<i64>(i64(extent.cx) + margin, area.right);
    const i64 top = std::max<i64>(i64(-metrics.tmAscent) - margin, area.top);
    const i64 bottom = std::min<i64>(i64(metrics.tmDescent) + margin, area.bottom);
    if (left > right || top > bottom) return false;

    const int width = int(right - left + 1);
    const int height = int(bottom - top + 1);
    GlyphBitmap bitmap(width, height);
    if (!bitmap.bits()) return false;
    SelectObject(bitmap.dc(), f);
    SetTextColor(bitmap.dc(), RGB(255, 255, 255));
    SetBkMode(bitmap.dc(), TRANSPARENT);
    SetTextAlign(bitmap.dc(), TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    if (length > 0) TextOutW(bitmap.dc(), int(-left), int(-top), wide.data(), length);
    GdiFlush();

    mask.left = int(left);
    mask.top = int(top);
    mask.width = width;
    mask.height = height;
    mask.coverage.assign(std::size_t(width) * std::size_t(height), 0);
    for (std::size_t i = 0; i < mask.coverage.size(); ++i) mask.coverage[i] = (bitmap.bits()[i] & 0xFFFFFFu) != 0;
    return true;
}

}  // namespace kit
