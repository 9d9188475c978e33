/*
 * Turns a string into a pixel coverage mask by painting it with the toolkit's painter. One toolkit
 * font is cached across calls and reused while face, style and height stay the same. A post
 * routine frees it when the application object goes away. drawGlyphs sizes an image around the
 * text's bounds plus a margin, clipped to the caller's area, and paints the text in white without
 * antialiasing. It then copies each pixel's alpha into the mask as 1 or 0.
 */
#include "kit/canvas/glyphs.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "kit/canvas/qt/Fonts.h"

namespace kit {

namespace {

using i64 = std::int64_t;

// The font of the last text drawn, kept while the face, style and height stay the same (a picture's labels
// usually share them). It goes with the application object, whose fonts it holds.
struct FontCache {
    Font key;
    int height = 0;
    std::unique_ptr<QFont> font;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

void dropFontCache() {
    fontCache().font.reset();
}

const QFont& cachedFont(const Font& font, int pixelHeight) {
    FontCache& cache = fontCache();
    // Only face, style and height decide a rebuild; other fields of Font never force a new toolkit
    // font.
    if (!cache.font || pixelHeight != cache.height || font.face != cache.key.face || font.style != cache.key.style) {
        // The routine is registered only while no font is held: on the first call, and again after
        // dropFontCache has run. A rebuild for a new key does not add it again.
        if (!cache.font) qAddPostRoutine(dropFontCache);
        cache.font = std::make_unique<QFont>(qtFont(font, pixelHeight));
        cache.key = font;
        cache.height = pixelHeight;
    }
    return *cache.font;
}

}  // namespace

bool drawGlyphs(const std::string& text, const Font& font, int pixelHeight, const Rect& area, GlyphMask& mask) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;  // no fonts without one
    const QFont& f = cachedFont(font, pixelHeight);
    const QString str = QString::fromStdString(text);
    const QFontMetrics metrics(f);
    const QRect bounds = metrics.boundingRect(str);
    // For pixelHeight 16 the margin is 2 + 4 = 6 pixels on each side.
    const int margin = 2 + pixelHeight / 4;  // room for overhangs, underline and strikeout
    // Coordinates are relative to the text's origin on the baseline, and area is taken in the same
    // frame. Widening to 64 bits keeps the margin arithmetic from overflowing near the int limits.
    // With ascent 12, descent 4 and margin 6, top is −18 and bottom 10: 29 rows.
    const i64 left = std::max<i64>(i64(std::min(0, bounds.left())) - margin, area.left);
    const i64 right = std::min<i64>(i64(std::max(metrics.horizontalAdvance(str), bounds.right())) + margin, area.right);
    const i64 top = std::max<i64>(i64(std::min(-metrics.ascent(), bounds.top())) - margin, area.top);
    const i64 bottom = std::min<i64>(i64(std::max(metrics.descent(), bounds.bottom())) + margin, area.bottom);
    // The area misses the text's box entirely, so there is nothing to mask.
    if (left > right || top > bottom) return false;

    QImage image(int(right - left + 1), int(bottom - top + 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(f);
        painter.setPen(Qt::white);
        // Shifting the origin by (−left, −top) puts mask pixel (0, 0) at (left, top) relative to
        // the text's origin.
        painter.drawText(QPoint(int(-left), int(-top)), str);
    }
    mask.left = int(left);
    mask.top = int(top);
    mask.width = image.width();
    mask.height = image.height();
    mask.coverage.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);
    // The painter's scope has closed, so painting is finished before the rows are read.
    for (int row = 0; row < mask.height; ++row) {
        const QRgb* m = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        std::uint8_t* c = mask.coverage.data() + std::size_t(row) * std::size_t(mask.width);
        for (int col = 0; col < mask.width; ++col) c[col] = qAlpha(m[col]) != 0;
    }
    return true;
}

}  // namespace kit
