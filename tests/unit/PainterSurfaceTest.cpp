// The painter surface on an image: where the toolkit is exact (fills), the same pixels as the raster rules;
// strokes through pixel centres reach the same end pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <set>
#include <utility>

#include "kit/canvas/PainterSurface.h"

namespace {

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

PointSet paint(const std::function<void(kit::PainterSurface&)>& draw, int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        kit::PainterSurface surface(&painter);
        draw(surface);
    }
    PointSet s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu) s.insert({x, y});
    return s;
}

PointSet rectangle(int x0, int y0, int x1, int y1) {
    PointSet s;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) s.insert({x, y});
    return s;
}

TEST(PainterSurface, BoxCoversItsCornerPixels) {
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.box(12, 9, 5, 4, {0xFF0000}); }), rectangle(5, 4, 12, 9));
}

TEST(PainterSurface, RectOutlineIsTheBoxBorder) {
    PointSet border = rectangle(5, 4, 12, 9);
    for (const Point& p : rectangle(6, 5, 11, 8)) border.erase(p);
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.rect(5, 4, 12, 9, {0x000080}); }), border);
}

TEST(PainterSurface, LineReachesBothEndsWithOnePixelPerColumn) {
    const PointSet drawn = paint([](kit::PainterSurface& s) { s.line(2, 3, 21, 10, {0x000000}); });
    EXPECT_EQ(drawn.count({2, 3}), 1u);
    EXPECT_EQ(drawn.count({21, 10}), 1u);
    EXPECT_EQ(drawn.size(), 20u);  // max(|dx|, |dy|) + 1
    std::set<int> columns;
    for (const Point& p : drawn) columns.insert(p.first);
    EXPECT_EQ(columns.size(), 20u);
}

TEST(PainterSurface, SinglePixelLineAndBoxMark) {
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.line(7, 7, 7, 7, {0}); }), rectangle(7, 7, 7, 7));
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.mark(20, 15, kit::MarkType::Box, 7, {0}); }),
              rectangle(17, 12, 23, 18));
}

TEST(PainterSurface, ClipCutsTheBox) {
    EXPECT_EQ(paint([](kit::PainterSurface& s) {
                  s.setClip(QRect(8, 6, 10, 5));
                  s.box(0, 0, 39, 29, {0x00FF00});
              }),
              rectangle(8, 6, 17, 10));
}

TEST(PainterSurface, XorBoxTwiceRestoresARasterImage) {
    EXPECT_TRUE(paint([](kit::PainterSurface& s) {
                    s.box(3, 3, 20, 20, {0x00FFFF, kit::WriteMode::Xor});
                    s.box(3, 3, 20, 20, {0x00FFFF, kit::WriteMode::Xor});
                }).empty());
}

}  // namespace
