/*
 * Builds sets of pixel coordinates, from shapes or by testing each pixel of an image, so tests
 * compare drawings as sets.
 */
#include "tests/support/pixelSets.h"

PointSet rectangle(int x0, int y0, int x1, int y1) {
    PointSet s;
    // Empty when x1 < x0 or y1 < y0; rectangle(1, 1, 2, 2) gives 4 points.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) s.insert({x, y});
    return s;
}

PointSet where(const QImage& image, const std::function<bool(int, int)>& in) {
    PointSet s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (in(x, y)) s.insert({x, y});
    return s;
}

PointSet nonWhite(const QImage& image) {
    return where(image, [&image](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; });
}

std::uint32_t storedBits(const QImage& image, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}

PointSet differing(const QImage& a, const QImage& b) {
    // Only a's area is walked, so b must be at least as large.
    return where(a, [&a, &b](int x, int y) { return storedBits(a, x, y) != storedBits(b, x, y); });
}

PointSet differing(const kit::PixelImage& a, const kit::PixelImage& b) {
    PointSet s;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) s.insert({x, y});
    return s;
}

PointSet starMark(int x, int y, int size) {
    const int h = size / 2;
    PointSet s;
    // For size 5, h is 2 and i runs from -2 to 2; the centre repeats but the set keeps one, giving
    // 17 points.
    for (int i = -h; i <= h; ++i) s.insert({{x + i, y}, {x, y + i}, {x + i, y + i}, {x + i, y - i}});
    return s;
}
