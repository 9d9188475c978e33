// The raster surface's own span code: exact pixels of each primitive, XOR, clipping and changed rectangles.
// Expected pixel sets come from the raster rules, evaluated here by brute force over the whole image.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "kit/canvas/RasterSurface.h"
#include "kit/canvas/qt/conversions.h"
#include "tests/support/pixelSets.h"

namespace {

using kit::Ink;
using kit::MarkType;
using kit::RasterSurface;
using kit::WriteMode;

// The ink colour every XOR test uses; drawnOnce expects each changed pixel to be white XOR this
// value.
constexpr kit::Color xorInk = 0x00FFFF;

// An opaque white RGB32 image, 40 × 30 unless other sizes are given.
QImage blank(int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    return image;
}

// A busy picture, so that XOR is checked against many different pixels.
QImage pattern(int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | ((x * 2654435761u + y * 40503u) & 0xFFFFFFu));
    return image;
}

// Drawn in XOR on white, a pixel hit twice turns white again: the changed set shows each pixel drawn once.
PointSet drawnOnce(int w, int h, const std::function<void(RasterSurface&)>& draw) {
    // Starts from white, so a pixel drawn once ends as white XOR xorInk and a pixel drawn twice
    // turns white again.
    QImage image = blank(w, h);
    RasterSurface surface(kit::pixelsOf(image));
    draw(surface);
    const QImage white = blank(w, h);
    // Each changed pixel must hold exactly white XOR xorInk, so a draw with another ink or mode
    // fails here.
    for (const Point& p : differing(white, image))
        EXPECT_EQ(storedBits(image, p.first, p.second), 0xFFFFFFFFu ^ xorInk) << p.first << "," << p.second;
    // Pixels hit an even number of times drop out of this set, so checking its size catches double
    // drawing.
    return differing(white, image);
}

const Ink xorMode{xorInk, WriteMode::Xor};

// box fills, and rect outlines, the same inclusive span 5..12 × 4..9; the box is given with its
// corners swapped. rect is drawn second, so its border covers the box's edge. Stored pixels carry
// 0xFF in the top byte.
TEST(RasterSurface, BoxAndRectCoverTheSamePixels) {
    QImage image = blank();
    RasterSurface surface(kit::pixelsOf(image));
    surface.box(12, 9, 5, 4, {0xFF0000});  // corners in either order
    surface.rect(5, 4, 12, 9, {0x000080});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 5 && x <= 12 && y >= 4 && y <= 9;
            const bool border = inside && (x == 5 || x == 12 || y == 4 || y == 9);
            const QRgb expected = border ? 0xFF000080u : inside ? 0xFFFF0000u : 0xFFFFFFFFu;
            ASSERT_EQ(storedBits(image, x, y), expected) << x << "," << y;
        }
    }
}

TEST(RasterSurface, RectOutlineDrawsEachPixelOnce) {
    EXPECT_EQ(drawnOnce(40, 30, [](RasterSurface& s) { s.rect(5, 4, 12, 9, xorMode); }).size(), 24u);  // 2·8 + 2·4
    // Degenerate rectangles must not draw a side twice. A flat 7 × 1 rect gives 7 pixels, as does
    // a 1 × 7 one, and a 2 × 2 rect gives its 4 corners.
    EXPECT_EQ(drawnOnce(40, 30, [](RasterSurface& s) { s.rect(3, 20, 9, 20, xorMode); }).size(), 7u);
    EXPECT_EQ(drawnOnce(40, 30, [](RasterSurface& s) { s.rect(6, 2, 6, 8, xorMode); }).size(), 7u);
    EXPECT_EQ(drawnOnce(40, 30, [](RasterSurface& s) { s.rect(6, 2, 7, 3, xorMode); }).size(), 4u);
}

// A mark type, its size and the number of pixels it should cover.
struct MarkCase {
    const char* name;
    MarkType type;
    int size;
    std::size_t count;
};

// Lets gtest name each parameter by its case name.
void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

// A box mark reaches size / 2 each way, with integer division. So 7 gives ±3 (7 × 7 = 49), 8 gives
// ±4 (9 × 9 = 81), and 0 or 1 gives a single pixel.
const MarkCase markCases[] = {
    {"box 7 covers exactly plus or minus 3", MarkType::Box, 7, 49},
    {"box 8 covers plus or minus 4", MarkType::Box, 8, 81},
    {"box 1 is one pixel", MarkType::Box, 1, 1},
    {"box 0 is one pixel", MarkType::Box, 0, 1},
    {"star 10", MarkType::Star, 10, 41},  // plus 21, cross 20 more
    {"star 3 fills its square", MarkType::Star, 3, 9},
    {"star 1 is one pixel", MarkType::Star, 1, 1},
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, CoversItsShapeOnce) {
    const MarkCase& c = GetParam();
    // h is size / 2 rounded down: the reach of a box mark from its centre.
    const int cx = 20, cy = 15, h = c.size / 2;
    const PointSet drawn = drawnOnce(40, 30, [&](RasterSurface& s) { s.mark(cx, cy, c.type, c.size, xorMode); });
    const PointSet expected =
        c.type == MarkType::Box ? rectangle(cx - h, cy - h, cx + h, cy + h) : starMark(cx, cy, c.size);
    EXPECT_EQ(drawn, expected);
    // Beyond matching the shape, the size must equal the listed count.
    EXPECT_EQ(drawn.size(), c.count);
}

INSTANTIATE_TEST_SUITE_P(RasterSurface, MarkTest, ::testing::ValuesIn(markCases));

// A line from (x0, y0) to (x1, y1) and every pixel it should set.
struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<Point> pixels;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked out by hand: minor offset of step i = i·d/n rounded, halves away from the start.
const LineCase lineCases[] = {
    {"shallow", 2, 3, 9, 5, {{2, 3}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 5}, {9, 5}}},
    {"a half step goes away from the start", 10, 10, 14, 11, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 11}}},
    {"the same line backwards", 14, 11, 10, 10, {{14, 11}, {13, 11}, {12, 10}, {11, 10}, {10, 10}}},
    {"steep, both negative",
     10,
     20,
     7,
     10,
     {{10, 20}, {10, 19}, {9, 18}, {9, 17}, {9, 16}, {8, 15}, {8, 14}, {8, 13}, {8, 12}, {7, 11}, {7, 10}}},
    {"diagonal up", 3, 7, 7, 3, {{3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}}},
    {"single point", 5, 5, 5, 5, {{5, 5}}},
    {"vertical", 30, 2, 30, 5, {{30, 2}, {30, 3}, {30, 4}, {30, 5}}},
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

// In the shallow case, (2, 3) to (9, 5) has n = 7 and d = 2, so step 2 has offset 4/7 ≈ 0.57,
// which rounds to 1 and sets (4, 4). From (10, 10) to (14, 11), step 2 falls on exactly 0.5 and
// goes to y 11. Drawn backwards, the same half step goes to y 10, so the two directions set
// different pixels.
TEST_P(LineTest, DrawsTheRulePixels) {
    const LineCase& c = GetParam();
    const PointSet drawn = drawnOnce(40, 30, [&](RasterSurface& s) { s.line(c.x0, c.y0, c.x1, c.y1, xorMode); });
    EXPECT_EQ(drawn, PointSet(c.pixels.begin(), c.pixels.end()));
}

INSTANTIATE_TEST_SUITE_P(RasterSurface, LineTest, ::testing::ValuesIn(lineCases));

// The rule in floating point: step i along the major axis, minor offset floor(i·d/n + 0.5).
PointSet ruleLine(int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int n = std::max(std::abs(dx), std::abs(dy));
    // A 45° line, with |dx| equal to |dy|, counts as x-major.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    PointSet s;
    for (int i = 0; i <= n; ++i) {
        // The offset is computed as a magnitude and signed afterwards, so adding 0.5 and flooring
        // rounds halves away from the start in every direction. The n == 0 test stops a single
        // point from dividing by zero.
        const int minor = n == 0 ? 0 : int(std::floor(double(i) * std::abs(xMajor ? dy : dx) / n + 0.5));
        const int sgnx = dx < 0 ? -1 : 1, sgny = dy < 0 ? -1 : 1;
        s.insert(xMajor ? Point{x0 + sgnx * i, y0 + sgny * minor} : Point{x0 + sgnx * minor, y0 + sgny * i});
    }
    return s;
}

TEST(RasterSurface, LinesInEveryDirectionFollowTheRule) {
    // End points on a 500 × 300 image, covering steep and shallow lines in several directions,
    // plus horizontal, vertical and steep-diagonal ones.
    const int ends[][4] = {{0, 0, 499, 137},   {499, 0, 0, 299},   {250, 299, 3, 0},     {17, 280, 301, 12},
                           {0, 150, 499, 150}, {400, 299, 400, 0}, {100, 100, 399, 299}, {450, 20, 430, 290}};
    for (const auto& e : ends) {
        const PointSet drawn = drawnOnce(500, 300, [&](RasterSurface& s) { s.line(e[0], e[1], e[2], e[3], xorMode); });
        // A line sets one pixel per step along its major axis, n + 1 pixels in all.
        const std::size_t n = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1])) + 1;
        EXPECT_EQ(drawn.size(), n) << e[0] << "," << e[1] << " to " << e[2] << "," << e[3];
        EXPECT_EQ(drawn, ruleLine(e[0], e[1], e[2], e[3])) << e[0] << "," << e[1] << " to " << e[2] << "," << e[3];
    }
}

TEST(RasterSurface, FarOffLinesAreCutWithoutLosingTheirSlope) {
    // End points far outside the image, out to the limits of int. Clipped to the 40-wide image,
    // each line must still set one pixel in every column.
    for (const auto& e : {std::vector<int>{-1000000, 5, 1000000, 25}, std::vector<int>{INT_MIN, 0, INT_MAX, 29}}) {
        const PointSet drawn = drawnOnce(40, 30, [&](RasterSurface& s) { s.line(e[0], e[1], e[2], e[3], xorMode); });
        std::set<int> columns;
        for (const Point& p : drawn) columns.insert(p.first);
        EXPECT_EQ(drawn.size(), 40u);  // one pixel in each column
        EXPECT_EQ(columns.size(), 40u);
    }
    // (−10⁶, 5) to (10⁶, 25) passes x = 0 at y = 15.
    const PointSet centre = drawnOnce(40, 30, [](RasterSurface& s) { s.line(-1000000, 5, 1000000, 25, xorMode); });
    // The slope is 20 over 2 × 10⁶, so halfway along x the line is at 5 + 10 = 15.
    EXPECT_EQ(centre.count({0, 15}), 1u);
}

// ((dx / rx)² + (dy / ry)² ≤ 1 with the semi-axes given in halves, in whole numbers; a zero axis a segment.
bool inEllipse(int dx, int dy, int rx2, int ry2) {
    // A zero axis leaves a segment along the other axis, of half length ry2 / 2 or rx2 / 2.
    if (rx2 == 0) return dx == 0 && 2 * std::abs(dy) <= ry2;
    if (ry2 == 0) return dy == 0 && 2 * std::abs(dx) <= rx2;
    const long long a = rx2, b = ry2;
    // Dividing by the halved axes and multiplying through by a²b² gives 4dx²b² + 4dy²a² ≤ a²b².
    // long long keeps these products from overflowing int.
    return 4LL * dx * dx * b * b + 4LL * dy * dy * a * a <= a * a * b * b;
}

struct EllipseCase {
    const char* name;
    int rx2, ry2;  // twice the semi-axes
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
    *os << c.name;
}

const EllipseCase ellipseCases[] = {
    {"circle of radius 5", 10, 10}, {"wide", 12, 6},       {"half radii", 5, 5}, {"tall, half radius", 8, 19},
    {"zero width", 0, 6},           {"zero height", 6, 0}, {"a point", 0, 0},    {"large", 50, 36},
};

class EllipseTest : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseTest, SectorFillsTheEllipse) {
    const EllipseCase& c = GetParam();
    const PointSet drawn =
        drawnOnce(60, 50, [&](RasterSurface& s) { s.sector(30, 25, c.rx2 / 2.0, c.ry2 / 2.0, 0, 360, xorMode); });
    EXPECT_EQ(drawn, where(blank(60, 50), [&](int x, int y) { return inEllipse(x - 30, y - 25, c.rx2, c.ry2); }));
}

// The arc must set exactly the inside pixels that have at least one of their four neighbours
// outside.
TEST_P(EllipseTest, ArcIsTheRimOfTheSector) {
    const EllipseCase& c = GetParam();
    const PointSet drawn =
        drawnOnce(60, 50, [&](RasterSurface& s) { s.arc(30, 25, c.rx2 / 2.0, c.ry2 / 2.0, 0, 360, xorMode); });
    auto in = [&](int x, int y) { return inEllipse(x - 30, y - 25, c.rx2, c.ry2); };
    EXPECT_EQ(drawn, where(blank(60, 50), [&](int x, int y) {
                  return in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1));
              }));
}

INSTANTIATE_TEST_SUITE_P(RasterSurface, EllipseTest, ::testing::ValuesIn(ellipseCases));

TEST(RasterSurface, FullDiscIsACircleWhenTheAxesAreEqual) {
    const PointSet disc = drawnOnce(40, 30, [](RasterSurface& s) { s.sector(20, 15, 5, 5, 0, 360, xorMode); });
    EXPECT_EQ(disc.size(), 81u);  // whole points with dx² + dy² ≤ 25
    for (const Point& p : disc) {
        const int dx = p.first - 20, dy = p.second - 15;
        // Swapping dx and dy, or negating both, must also land on disc points.
        EXPECT_EQ(disc.count({20 + dy, 15 + dx}), 1u) << "not symmetric about the diagonal at " << dx << "," << dy;
        EXPECT_EQ(disc.count({20 - dx, 15 - dy}), 1u) << "not symmetric about the centre at " << dx << "," << dy;
    }
}

// A start and end angle, the pixels that range takes, and an optional pixel count.
struct AngleCase {
    const char* name;
    double a1, a2;
    std::function<bool(int dx, int up)> in;  // the angular part of the rule, worked out for each range
    std::size_t count;                       // pixels of the radius-5 disc in it
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

// Counts come from the 81-pixel disc. The two axes hold 21 pixels and each open quadrant 15, so
// the closed first quadrant has 15 + 6 + 5 = 26. Going from 90 round to 0 leaves out only the open
// first quadrant, giving 81 − 15 = 66. up² ≤ 3dx² is the 60° bound, since tan 60° is √3. The
// centre belongs to every range.
const AngleCase angleCases[] = {
    {"first quadrant", 0, 90, [](int dx, int up) { return dx >= 0 && up >= 0; }, 26},
    {"from 90 round to 0", 90, 0, [](int dx, int up) { return !(dx > 0 && up > 0); }, 66},
    {"60 degrees either side of +x", -60, 60,
     [](int dx, int up) { return (dx == 0 && up == 0) || (dx > 0 && up * up <= 3 * dx * dx); }, 0},
    {"the same range a turn later", 300, 420,
     [](int dx, int up) { return (dx == 0 && up == 0) || (dx > 0 && up * up <= 3 * dx * dx); }, 0},
    {"left half", 90, 270, [](int dx, int) { return dx <= 0; }, 0},
    {"more than a full turn", -30, 400, [](int, int) { return true; }, 81},
};

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, SectorAndArcKeepTheirAngles) {
    const AngleCase& c = GetParam();
    // Converts the surface row into a distance upward from the centre before applying the range.
    auto inRange = [&](int x, int y) { return c.in(x - 20, 15 - y); };  // rows count down on the surface
    auto inDisc = [](int x, int y) { return inEllipse(x - 20, y - 15, 10, 10); };
    const PointSet sector = drawnOnce(40, 30, [&](RasterSurface& s) { s.sector(20, 15, 5, 5, c.a1, c.a2, xorMode); });
    EXPECT_EQ(sector, where(blank(), [&](int x, int y) { return inDisc(x, y) && inRange(x, y); }));
    // A count of 0 means the case's size is not checked.
    if (c.count != 0) {
        EXPECT_EQ(sector.size(), c.count);
    }
    const PointSet arc = drawnOnce(40, 30, [&](RasterSurface& s) { s.arc(20, 15, 5, 5, c.a1, c.a2, xorMode); });
    // The arc is the rim of the full disc, cut to the range, so the straight edges running from
    // the centre are not part of it.
    EXPECT_EQ(arc, where(blank(), [&](int x, int y) {
                  const bool rim = !inDisc(x - 1, y) || !inDisc(x + 1, y) || !inDisc(x, y - 1) || !inDisc(x, y + 1);
                  return inDisc(x, y) && rim && inRange(x, y);
              }));
}

INSTANTIATE_TEST_SUITE_P(RasterSurface, AngleTest, ::testing::ValuesIn(angleCases));

// Everything that can be drawn, in replace or in XOR.
void drawAll(RasterSurface& s, Ink ink) {
    s.line(2, 3, 30, 20, ink);  // a polyline: its lines share end points
    s.line(30, 20, 35, 2, ink);
    s.line(35, 2, 2, 3, ink);
    // A line whose ends coincide: a single pixel.
    s.line(9, 9, 9, 9, ink);
    s.box(4, 4, 16, 12, ink);
    s.rect(3, 3, 17, 13, ink);
    s.sector(25, 18, 8, 6, 0, 360, ink);
    s.arc(25, 18, 8, 6, 0, 360, ink);
    s.sector(12, 20, 7, 7, 30, 200, ink);
    // The arc covers the range the sector above leaves out, from 200 round to 30.
    s.arc(12, 20, 7, 7, 200, 30, ink);
    s.mark(20, 15, MarkType::Star, 10, ink);
    s.mark(38, 28, MarkType::Box, 7, ink);  // partly off the image
}

// XOR is its own inverse, so drawing every primitive twice in the same ink must return each pixel
// to its original bits, even where primitives overlap.
TEST(RasterSurface, XorTwiceRestoresEveryBit) {
    const QImage original = pattern();
    QImage image = original;
    RasterSurface surface(kit::pixelsOf(image));
    drawAll(surface, {0x5A3C96, WriteMode::Xor});
    EXPECT_FALSE(differing(original, image).empty());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(storedBits(image, x, y) >> 24, 0xFFu) << x << "," << y;
    drawAll(surface, {0x5A3C96, WriteMode::Xor});
    EXPECT_TRUE(differing(original, image).empty());
}

TEST(RasterSurface, XorOfLinesSharingAnEndPointTouchesThatPixelTwice) {
    const PointSet drawn = drawnOnce(40, 30, [](RasterSurface& s) {
        s.line(2, 2, 12, 2, xorMode);
        s.line(12, 2, 12, 9, xorMode);
    });
    // 11 pixels plus 8, with the shared corner hit twice and so turned white again: 17 changed,
    // and the corner is not among them.
    EXPECT_EQ(drawn.size(), 11u + 8u - 2u);
    EXPECT_EQ(drawn.count({12, 2}), 0u);
}

TEST(RasterSurface, ClipCutsEveryPrimitiveAndNothingElse) {
    // Covers x 8..24 and y 6..18.
    const QRect clip(8, 6, 17, 13);
    const std::vector<std::function<void(RasterSurface&)>> primitives = {
        [](RasterSurface& s) { s.line(-20, 3, 60, 27, {0x123456}); },
        [](RasterSurface& s) { s.line(12, -40, 25, 70, {0x123456}); },
        [](RasterSurface& s) { s.line(30, 25, 2, 1, {0x123456}); },
        // half steps that fall exactly on the clip's edges
        [](RasterSurface& s) { s.line(10, 18, 14, 19, {0x123456}); },
        [](RasterSurface& s) { s.line(14, 5, 10, 6, {0x123456}); },
        [](RasterSurface& s) { s.line(7, 10, 8, 14, {0x123456}); },
        [](RasterSurface& s) { s.line(25, 14, 24, 10, {0x123456}); },
        [](RasterSurface& s) { s.box(0, 0, 39, 29, {0x123456}); },
        [](RasterSurface& s) { s.rect(5, 4, 30, 16, {0x123456}); },
        [](RasterSurface& s) { s.sector(10, 10, 12, 9, 0, 360, {0x123456}); },
        [](RasterSurface& s) { s.arc(20, 14, 9, 5, 0, 360, {0x123456}); },
        [](RasterSurface& s) { s.sector(24, 8, 10, 10, 180, 300, {0x123456}); },
        [](RasterSurface& s) { s.mark(12, 8, MarkType::Star, 30, {0x123456}); },
        [](RasterSurface& s) { s.mark(25, 19, MarkType::Box, 7, {0x123456}); },
    };
    // Each primitive is drawn once on a whole image and once clipped. Inside the clip both images
    // must match pixel for pixel, so clipping may not shift the pixels a line chooses. Outside the
    // clip the pattern must be untouched.
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        QImage whole = pattern();
        RasterSurface all(kit::pixelsOf(whole));
        primitives[i](all);
        QImage cut = pattern();
        RasterSurface clipped(kit::pixelsOf(cut));
        clipped.setClip(kit::toRect(clip));
        primitives[i](clipped);
        const QImage untouched = pattern();
        for (int y = 0; y < cut.height(); ++y)
            for (int x = 0; x < cut.width(); ++x)
                ASSERT_EQ(storedBits(cut, x, y),
                          clip.contains(x, y) ? storedBits(whole, x, y) : storedBits(untouched, x, y))
                    << "primitive " << i << " at " << x << "," << y;
    }
}

// fill ignores the clip set before it: all 40 × 30 pixels become opaque 0xC0C0C0.
TEST(RasterSurface, FillCoversTheWholeImageWhateverTheClip) {
    QImage image = pattern();
    RasterSurface surface(kit::pixelsOf(image));
    surface.setClip(kit::toRect(QRect(3, 3, 4, 4)));
    surface.fill(0xC0C0C0);
    EXPECT_EQ(where(image, [&](int x, int y) { return storedBits(image, x, y) == 0xFFC0C0C0u; }).size(), 40u * 30u);
}

TEST(RasterSurface, ReportsRectanglesThatCoverWhatWasDrawnAndLittleMore) {
    QImage image = blank(500, 300);
    RasterSurface surface(kit::pixelsOf(image));
    std::vector<QRect> changes;
    surface.onChanged([&](const kit::Rect& r) { changes.push_back(kit::toQRect(r)); });
    surface.box(10, 20, 30, 25, {0x000000});
    ASSERT_EQ(changes.size(), 1u);
    // A box is reported as exactly its own inclusive rectangle.
    EXPECT_EQ(changes[0], QRect(QPoint(10, 20), QPoint(30, 25)));

    changes.clear();
    const QImage before = image.copy();  // the surface writes to the pixels it was given
    surface.line(0, 0, 499, 299, {0x00FFFF, WriteMode::Xor});
    surface.sector(200, 100, 40, 30, 0, 360, {0x0000FF});
    surface.mark(450, 40, MarkType::Star, 10, {0xFF0000});
    surface.box(-50, -50, -10, -10, {0});  // off the image: nothing to report
    QRegion shown;
    for (const QRect& r : changes) {
        // Every report must lie inside the image, so an off-image draw that reported its own
        // rectangle would fail here.
        EXPECT_TRUE(image.rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        shown += r;
    }
    for (const Point& p : differing(before, image)) ASSERT_TRUE(shown.contains(QPoint(p.first, p.second)));
    long area = 0;
    for (const QRect& r : shown) area += long(r.width()) * r.height();
    // A quarter of the image is smaller than the diagonal's bounding box, so the line must be
    // reported as several smaller rectangles rather than one.
    EXPECT_LT(area, 500L * 300 / 4);  // the diagonal line alone spans the whole image

    changes.clear();
    surface.setClip(kit::toRect(QRect(100, 100, 50, 50)));
    surface.fill(0xC0C0C0);
    // A fill is reported as the whole image in one rectangle, whatever the clip.
    EXPECT_EQ(changes, std::vector<QRect>{image.rect()});
}

TEST(RasterSurface, DrawsNothingWithoutAnImage) {
    // A surface made without pixels has no image, and drawing on it must report nothing.
    RasterSurface surface;
    int reports = 0;
    surface.onChanged([&](const kit::Rect&) { ++reports; });
    surface.fill(0);
    surface.box(0, 0, 10, 10, {0});
    surface.line(0, 0, 10, 10, {0});
    EXPECT_EQ(reports, 0);
}

}  // namespace
