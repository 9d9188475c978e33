// World window to viewport mapping and pixel rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "kit/canvas/Mapping.h"

namespace {

using kit::FAR_PIXEL;
using kit::roundPixel;

// One pixel-rounding input and its expected integer.
struct RoundCase {
    const char* name;
    double v;
    int expected;
};

// Used for the clamping cases, which must not overflow int.
const double inf = std::numeric_limits<double>::infinity();

// Halves go away from zero: 2.5 → 3, −2.5 → −3. Values past FAR_PIXEL, infinities included, clamp
// to ±FAR_PIXEL, and NaN goes to −FAR_PIXEL. 0.49999999999999994 + 0.5 rounds to 1.0 in double
// arithmetic, so that case catches rounding done by adding a half and flooring.
const RoundCase roundCases[] = {
    {"half up", 0.5, 1},
    {"half down", -0.5, -1},
    {"one and a half", 1.5, 2},
    {"two and a half", 2.5, 3},
    {"minus two and a half", -2.5, -3},
    {"just below a half", 0.49999999999999994, 0},
    {"just above minus a half", -0.49999999999999994, 0},
    {"just below two and a half", 2.4999999999999996, 2},
    {"large half", 1e6 + 0.5, 1000001},
    {"beyond the far pixel", FAR_PIXEL + 10.0, FAR_PIXEL},
    {"huge", 1e300, FAR_PIXEL},
    {"huge negative", -1e300, -FAR_PIXEL},
    {"infinite", inf, FAR_PIXEL},
    {"negative infinite", -inf, -FAR_PIXEL},
    {"not a number", std::nan(""), -FAR_PIXEL},
};

// Lets gtest name a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

// Each table row runs as its own test instance.
TEST_P(RoundTest, HalvesAwayFromZeroAndClamps) {
    EXPECT_EQ(roundPixel(GetParam().v), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Mapping, RoundTest, ::testing::ValuesIn(roundCases));

// One world point, the window and viewport it is mapped through, and the pixel it must land on.
struct MapCase {
    const char* name;
    kit::WorldWindow window;
    kit::Viewport viewport;
    double x, y;  // world point
    int px, py;   // its rounded pixel
};

// By hand: sx = (vxmax − vxmin) / (xmax − xmin), tx = vxmin − sx·xmin, px = round(sx·x + tx), likewise y.
const MapCase mapCases[] = {
    // 200 × 100 canvas after the start-up fit: sx = 199/100, tx = 49.75; sy = 99/50, ty = 0.
    {"200x100 box corner", {-25, 75, 0, 50}, {0, 199, 0, 99}, 15, 20, 80, 40},  // 79.6, 39.6
    {"200x100 window corner", {-25, 75, 0, 50}, {0, 199, 0, 99}, -25, 0, 0, 0},
    {"200x100 far corner", {-25, 75, 0, 50}, {0, 199, 0, 99}, 75, 50, 199, 99},
    // 800 × 400: sx = 7.99, tx = 199.75; sy = 7.98, ty = 0.
    {"800x400 box corner", {-25, 75, 0, 50}, {0, 799, 0, 399}, 15, 20, 320, 160},  // 319.6, 159.6
    {"800x400 far corner", {-25, 75, 0, 50}, {0, 799, 0, 399}, 75, 50, 799, 399},
    // 101 pixels for 50 units: sx = sy = 2, exact halves.
    {"half pixel rounds up", {0, 50, 0, 50}, {0, 100, 0, 100}, 12.25, 0.25, 25, 1},
    {"negative half rounds down", {0, 50, 0, 50}, {0, 100, 0, 100}, -0.25, -1.75, -1, -4},
    {"offset viewport", {0, 50, 0, 50}, {10, 110, 20, 120}, 50, 0, 110, 20},
    // xmin > xmax: sx = 100 / −50 = −2, tx = 100.
    {"reversed x", {50, 0, 0, 50}, {0, 100, 0, 100}, 12.25, 10, 76, 20},  // 75.5
    {"reversed x at its start", {50, 0, 0, 50}, {0, 100, 0, 100}, 50, 50, 0, 100},
    // xmax == xmin: sx = 0, tx = vxmin; y as usual.
    {"degenerate x", {10, 10, 0, 50}, {5, 105, 0, 100}, 1e6, 25, 5, 50},
    {"degenerate both", {3, 3, 7, 7}, {5, 105, 6, 106}, -40, 40, 5, 6},
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

class MapTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapTest, MapsWorldToPixels) {
    const MapCase& c = GetParam();
    kit::Mapping m;
    // set() alone derives the scales and offsets; the pixel functions need it called first.
    m.set(c.window, c.viewport);
    EXPECT_EQ(m.pixelX(c.x), c.px);
    EXPECT_EQ(m.pixelY(c.y), c.py);
}

INSTANTIATE_TEST_SUITE_P(Mapping, MapTest, ::testing::ValuesIn(mapCases));

// sx = (199 − 0) / (75 − (−25)) = 1.99 and tx = 0 − 1.99·(−25) = 49.75; sy = 99 / 50 = 1.98 and ty
// = 0 − 1.98·0 = 0.
TEST(Mapping, ScalesAndOffsetsOfTheStartUpWindow) {
    kit::Mapping m;
    m.set({-25, 75, 0, 50}, {0, 199, 0, 99});
    EXPECT_DOUBLE_EQ(m.sx, 1.99);
    EXPECT_DOUBLE_EQ(m.tx, 49.75);
    EXPECT_DOUBLE_EQ(m.sy, 1.98);
    EXPECT_DOUBLE_EQ(m.ty, 0.0);
}

// A window of zero width and height gives zero scales, and the offsets fall back to the viewport's
// minimum corner.
TEST(Mapping, DegenerateWindowPutsEverythingInTheFirstColumnAndRow) {
    kit::Mapping m;
    m.set({4, 4, -2, -2}, {7, 50, 9, 60});
    EXPECT_EQ(m.sx, 0.0);
    EXPECT_EQ(m.tx, 7.0);
    EXPECT_EQ(m.sy, 0.0);
    EXPECT_EQ(m.ty, 9.0);
    // Mapping a pixel back divides by the zero scale, so the world coordinate is not finite rather
    // than a number.
    EXPECT_FALSE(std::isfinite(m.worldX(7)));
    EXPECT_FALSE(std::isfinite(m.worldY(20)));
}

struct CornerCase {
    const char* name;
    kit::WorldWindow window;
    kit::Viewport viewport;
};

// The reversed case flips both axes (xmin > xmax, ymin > ymax), so the scales are negative and the
// corners swap roles.
const CornerCase cornerCases[] = {
    {"200x100", {-25, 75, 0, 50}, {0, 199, 0, 99}},
    {"800x400", {-25, 75, 0, 50}, {0, 799, 0, 399}},
    {"reversed", {50, 0, 40, -10}, {0, 100, 0, 60}},
};

void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class CornerTest : public ::testing::TestWithParam<CornerCase> {};

// The viewport's corner pixels are the window's corners.
TEST_P(CornerTest, PixelToWorldOfTheCorners) {
    const CornerCase& c = GetParam();
    kit::Mapping m;
    m.set(c.window, c.viewport);
    // Checked within 1e-9, not exactly, because the inverse of 1.99 or 7.99 is not exact in
    // binary.
    EXPECT_NEAR(m.worldX(c.viewport.xmin), c.window.xmin, 1e-9);
    EXPECT_NEAR(m.worldX(c.viewport.xmax), c.window.xmax, 1e-9);
    EXPECT_NEAR(m.worldY(c.viewport.ymin), c.window.ymin, 1e-9);
    EXPECT_NEAR(m.worldY(c.viewport.ymax), c.window.ymax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Mapping, CornerTest, ::testing::ValuesIn(cornerCases));

}  // namespace
