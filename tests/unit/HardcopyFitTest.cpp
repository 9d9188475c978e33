// Where a hardcopy's viewport lies on its target: the source's proportions, centred, truncated.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "kit/canvas/hardcopyViewport.h"

namespace {

struct FitCase {
    const char* name;
    int sw, sh, tw, th;
    int xmin, xmax, ymin, ymax;
};

// Worked out by hand: r = sh / sw, cx = trunc(tw / 2), cy = trunc(th / 2); a wider source gets
// t = trunc(tw·r / 2) and x 0..tw, y cy ± t; otherwise t = trunc(th / r / 2), x cx ± t and y 0..th.
const FitCase cases[] = {
    // r = 0.75 < 6800 / 4800: t = 1800, cy = 3400.
    {"screen on a portrait page", 800, 600, 4800, 6800, 0, 4800, 1600, 5200},
    // r = 0.75 >= 4800 / 6800: t = trunc(4800 / 0.75 / 2) = 3200, cx = 3400.
    {"screen on a landscape page", 800, 600, 6800, 4800, 200, 6600, 0, 4800},
    // r equals th / tw: the second branch, t = 320, cx = 320; the upper bounds are tw and th.
    {"clipboard of the screen's own size", 640, 480, 640, 480, 0, 640, 0, 480},
    // r = 601 / 801: t = trunc(4801·601 / 801 / 2) = trunc(1801.12) = 1801, cy = trunc(3400.5) = 3400.
    {"odd sizes on a portrait page", 801, 601, 4801, 6801, 0, 4801, 1599, 5201},
    // t = trunc(4801·801 / 601 / 2) = trunc(3199.34) = 3199, cx = trunc(3400.5) = 3400.
    {"odd sizes on a landscape page", 801, 601, 6801, 4801, 201, 6599, 0, 4801},
    // Same proportions, odd width: t = trunc(320.5) = 320 and cx = trunc(320.5) = 320.
    {"clipboard of an odd size", 641, 481, 641, 481, 0, 640, 0, 481},
    // r = 2 >= 1: t = trunc(1000 / 2 / 2) = 250, cx = 500.
    {"tall source on a square", 300, 600, 1000, 1000, 250, 750, 0, 1000},
    // r = 0.25 < 1: t = trunc(1000 · 0.25 / 2) = 125, cy = 500.
    {"wide source on a square", 400, 100, 1000, 1000, 0, 1000, 375, 625},
    // Sources without area collapse to a line through the centre instead of anything undefined.
    {"source of no height", 10, 0, 100, 50, 0, 100, 25, 25},
    {"source of no width", 0, 10, 100, 50, 50, 50, 0, 50},
    {"source of no size", 0, 0, 100, 50, 50, 50, 0, 50},
};

class HardcopyFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(HardcopyFitTest, CentresTheSourceProportions) {
    const FitCase& c = GetParam();
    const kit::Viewport v = kit::fitHardcopyViewport(c.sw, c.sh, c.tw, c.th);
    EXPECT_EQ(v.xmin, c.xmin);
    EXPECT_EQ(v.xmax, c.xmax);
    EXPECT_EQ(v.ymin, c.ymin);
    EXPECT_EQ(v.ymax, c.ymax);
}

INSTANTIATE_TEST_SUITE_P(Table, HardcopyFitTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
