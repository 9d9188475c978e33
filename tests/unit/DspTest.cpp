// Window fitting and drag panning on an in-memory canvas.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/Dsp.h"
#include "kit/canvas/Canvas.h"

namespace {

using Window = kit::WorldWindow;

// One fit: the canvas size, the window given, the zoom factor and the window expected back.
struct FitCase {
    const char* name;
    int w, h;
    Window in;
    double factor;
    Window out;
};

// Expected windows worked out by hand: centre kept, extents scaled, one widened to h / w.
const FitCase fitCases[] = {
    {"wide canvas, height decides", 800, 400, {0, 50, 0, 50}, 1, {-25, 75, 0, 50}},
    {"tall canvas, width decides", 400, 800, {0, 50, 0, 50}, 1, {0, 50, -25, 75}},
    {"square tie, width decides", 100, 100, {0, 50, 0, 50}, 1, {0, 50, 0, 50}},
    {"zoom in on a square", 100, 100, {0, 50, 0, 50}, 0.8, {5, 45, 5, 45}},
    {"zoom out on a square", 100, 100, {0, 50, 0, 50}, 1.2, {-5, 55, -5, 55}},
    {"start-up on 200 x 100", 200, 100, {0, 50, 0, 50}, 1, {-25, 75, 0, 50}},
    {"fit box on a square", 300, 300, {15, 45, 20, 40}, 1.1, {13.5, 46.5, 13.5, 46.5}},
    {"fit box on 200 x 100", 200, 100, {15, 45, 20, 40}, 1.1, {8, 52, 19, 41}},
    {"single point stays a point", 100, 50, {7, 7, 3, 3}, 2, {7, 7, 3, 3}},
    {"help window on 800 x 400", 800, 400, {0, 16, 0, 16}, 1.1, {-9.6, 25.6, -0.8, 16.8}},
    {"help window on 400 x 800", 400, 800, {0, 16, 0, 16}, 1.1, {-0.8, 16.8, -9.6, 25.6}},
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

// The viewport spans the whole canvas, so its proportions are w by h. Worked case "fit box on 200
// x 100": centre (30, 30), extents 30 and 20 scaled by 1.1 to 33 and 22; the height decides, so x
// is widened to 22 × 200 / 100 = 44, giving 8 … 52 and 19 … 41.
TEST_P(FitTest, FitsToTheCanvasProportions) {
    const FitCase& c = GetParam();
    auto canvas = kit::Canvas::onImage(c.w, c.h);
    canvas->viewport(0, c.w - 1, 0, c.h - 1);
    Dsp dsp(canvas.get());
    const Window win = dsp.fitWindow(c.in, c.factor);
    EXPECT_NEAR(win.xmin, c.out.xmin, 1e-9);
    EXPECT_NEAR(win.xmax, c.out.xmax, 1e-9);
    EXPECT_NEAR(win.ymin, c.out.ymin, 1e-9);
    EXPECT_NEAR(win.ymax, c.out.ymax, 1e-9);
    // fitWindow also installs its result on the canvas, exactly, not just nearly.
    const kit::WorldWindow installed = canvas->window();
    EXPECT_EQ(installed.xmin, win.xmin);
    EXPECT_EQ(installed.xmax, win.xmax);
    EXPECT_EQ(installed.ymin, win.ymin);
    EXPECT_EQ(installed.ymax, win.ymax);
}

// Makes each case name a valid test name by replacing every character that is not a letter or
// digit with '_'.
INSTANTIATE_TEST_SUITE_P(Cases, FitTest, ::testing::ValuesIn(fitCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Fitting a window that is already fitted, with factor 1, is a fixed point up to rounding.
TEST(Fit, SecondFitWithFactorOneChangesNothing) {
    auto canvas = kit::Canvas::onImage(640, 480);
    Dsp dsp(canvas.get());
    const Window first = dsp.fitWindow({0, 50, 0, 50}, 1);
    const Window w = dsp.fitWindow(first, 1);
    EXPECT_NEAR(w.xmin, first.xmin, 1e-12);
    EXPECT_NEAR(w.xmax, first.xmax, 1e-12);
    EXPECT_NEAR(w.ymin, first.ymin, 1e-12);
    EXPECT_NEAR(w.ymax, first.ymax, 1e-12);
}

// Windows that would collapse, mirror or overflow are refused, and a canvas without area has no proportions
// to fit to: the window stays as it was.
TEST(Fit, UnusableResultsLeaveTheWindowAlone) {
    // A quarter of the largest double: the extent of 2 × huge scaled by 10 overflows.
    const double huge = std::numeric_limits<double>::max() / 4;
    const struct Case {
        int w, h;
        Window in;
        double factor;
    } cases[] = {
        {0, 100, {0, 50, 0, 50}, 1},
        {100, 0, {0, 50, 0, 50}, 1},
        {100, 100, {0, 50, 0, 50}, 0},
        {100, 100, {0, 50, 0, 50}, -0.5},
        {100, 100, {-huge, huge, -huge, huge}, 10},
        {100, 100, {25, 25 + 1e-13, 25, 25 + 1e-13}, 1e-3},
    };
    // The cases are zero width, zero height, factor zero, a negative factor, an overflowing
    // extent, and a 1e-13 window that, shrunk by 1e-3, is narrower than the spacing of doubles
    // near 25, so its ends would meet.
    for (const Case& c : cases) {
        auto canvas = kit::Canvas::onImage(c.w, c.h);
        Dsp dsp(canvas.get());
        const Window w = dsp.fitWindow(c.in, c.factor);
        EXPECT_EQ(w.xmin, c.in.xmin) << c.w << "x" << c.h << " factor " << c.factor;
        EXPECT_EQ(w.xmax, c.in.xmax);
        EXPECT_EQ(w.ymin, c.in.ymin);
        EXPECT_EQ(w.ymax, c.in.ymax);
    }
}

// Every window reaches the canvas through install(): a usable one replaces the old, an unusable one puts the
// old one back, also when the canvas had another window meanwhile.
TEST(Install, RefusedWindowsPutTheOldOneBack) {
    // Twice the largest double overflows to infinity, which makes the second case unusable.
    const double huge = std::numeric_limits<double>::max();
    const Window from{0, 50, 0, 50};
    const struct Case {
        const char* name;
        Window to;
        bool usable;
    } cases[] = {
        {"shifted", {2.5, 52.5, 0, 50}, true},
        {"past the largest double", {huge / 2, huge * 2, 0, 50}, false},
        {"not a number", {0, std::nan(""), 0, 50}, false},
        {"collapsed", {25, 25, 0, 50}, false},
        {"mirrored", {0, 50, 50, 0}, false},
    };
    for (const Case& c : cases) {
        auto canvas = kit::Canvas::onImage(100, 100);
        Dsp dsp(canvas.get());
        // A window unlike both from and to, so a refusal must put back from itself rather than
        // keep what the canvas holds.
        canvas->window({-9.6, 25.6, -0.8, 16.8});  // another window, like the help screen's
        const Window got = dsp.install(from, c.to);
        const Window expected = c.usable ? c.to : from;
        const Window installed = canvas->window();
        EXPECT_EQ(got.xmin, expected.xmin) << c.name;
        EXPECT_EQ(got.ymax, expected.ymax) << c.name;
        EXPECT_EQ(installed.xmin, expected.xmin) << c.name;
        // xmax and ymin are checked against got and the other sides against expected, which ties
        // the returned window to the installed one.
        EXPECT_EQ(installed.xmax, got.xmax) << c.name;
        EXPECT_EQ(installed.ymin, got.ymin) << c.name;
        EXPECT_EQ(installed.ymax, expected.ymax) << c.name;
    }
}

TEST(DragPan, TheGrabbedPointStaysUnderThePointer) {
    const int w = 101, h = 101;  // 0..50 on 0..100 pixels: 2 pixels a unit
    auto canvas = kit::Canvas::onImage(w, h);
    canvas->viewport(0, w - 1, 0, h - 1);
    Dsp dsp(canvas.get());
    Window win{0, 50, 0, 50};
    canvas->window(win);
    // Press at pixel (20, 40): world (10, 20); the reference is that point.
    canvas->pixelToWorld(20, 40, dsp.lastX, dsp.lastY);
    EXPECT_DOUBLE_EQ(dsp.lastX, 10);
    EXPECT_DOUBLE_EQ(dsp.lastY, 20);
    // (60, 20) comes twice, and the repeated step must pan by nothing.
    const int path[][2] = {{30, 40}, {40, 46}, {41, 47}, {60, 20}, {60, 20}, {10, 90}};
    for (const auto& p : path) {
        double x, y;
        canvas->pixelToWorld(p[0], p[1], x, y);
        // The pointer pixel is converted under the old window, the pan is made, and the same pixel
        // is converted again under the new window; the grabbed world point must come out the same.
        win = dsp.dragPan(win, x, y);
        double gx, gy;
        canvas->pixelToWorld(p[0], p[1], gx, gy);
        EXPECT_NEAR(gx, 10, 1e-9) << "pixel " << p[0] << "," << p[1];
        EXPECT_NEAR(gy, 20, 1e-9);
        EXPECT_NEAR(win.xmax - win.xmin, 50, 1e-9);  // a pan never zooms
        EXPECT_NEAR(win.ymax - win.ymin, 50, 1e-9);
    }
    // The last pointer pixel (10, 90) shows world (10, 20): the window moved by (10 − 5, 20 − 45).
    EXPECT_NEAR(win.xmin, 5, 1e-9);
    EXPECT_NEAR(win.ymin, -25, 1e-9);
}

// With the pointer on the reference point, the window comes back exactly as it was.
TEST(DragPan, PointerAtTheReferenceLeavesTheWindow) {
    auto canvas = kit::Canvas::onImage(100, 100);
    Dsp dsp(canvas.get());
    dsp.lastX = 3;
    dsp.lastY = 4;
    const Window win = dsp.dragPan({0, 50, 0, 50}, 3, 4);
    EXPECT_EQ(win.xmin, 0);
    EXPECT_EQ(win.xmax, 50);
    EXPECT_EQ(win.ymin, 0);
    EXPECT_EQ(win.ymax, 50);
}

}  // namespace
