// The view commands of the controller on an in-memory canvas.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "controller/Prj.h"
#include "kit/canvas/ImageTarget.h"
#include "model/Model.h"

namespace {

// The world window a test expects, in the same four bounds that Prj keeps as xmin, xmax, ymin and
// ymax.
struct Window {
    double xmin, xmax, ymin, ymax;
};

// Makes a controller that draws on an in-memory image of w by h pixels, so each test starts from a
// fresh canvas and a fresh window.
std::unique_ptr<Prj> controllerOn(int w, int h) {
    return std::make_unique<Prj>(kit::Canvas::onImage(w, h), nullptr);
}

// Checks the controller's own bounds to within 1e-9, then checks that the window installed on its
// canvas holds exactly the same numbers, so a command that updates one without the other fails
// here.
void expectWindow(const Prj& prj, Window expected, const char* what) {
    EXPECT_NEAR(prj.xmin, expected.xmin, 1e-9) << what;
    EXPECT_NEAR(prj.xmax, expected.xmax, 1e-9) << what;
    EXPECT_NEAR(prj.ymin, expected.ymin, 1e-9) << what;
    EXPECT_NEAR(prj.ymax, expected.ymax, 1e-9) << what;
    const kit::WorldWindow installed = prj.canvas->window();
    EXPECT_EQ(installed.xmin, prj.xmin) << what;
    EXPECT_EQ(installed.xmax, prj.xmax) << what;
    EXPECT_EQ(installed.ymin, prj.ymin) << what;
    EXPECT_EQ(installed.ymax, prj.ymax) << what;
}

// A new controller shows the square 0..50 × 0..50 widened about its centre to the canvas's shape.
// On 200 × 100 the x extent doubles to 100, giving −25..75 around 25. Constructing also points
// thePrj at the controller and theModel at its model, and the viewport ends one pixel short of
// each size.
TEST(PrjView, Construction) {
    auto prj = controllerOn(200, 100);
    expectWindow(*prj, {-25, 75, 0, 50}, "200 x 100");
    EXPECT_EQ(prj->mouseMode, MODE_SELECT);
    EXPECT_EQ(prj->helpOn, 0);
    EXPECT_EQ(thePrj, prj.get());
    EXPECT_EQ(theModel, prj->model);
    const kit::Viewport vp = prj->canvas->viewport();
    EXPECT_EQ(vp.xmax, 199);
    EXPECT_EQ(vp.ymax, 99);
    expectWindow(*controllerOn(100, 100), {0, 50, 0, 50}, "square");
}

using Command = void (Prj::*)();

struct CommandCase {
    const char* name;
    int w, h;
    Command command;
    Window expected;
};

// From the window 0..50 × 0..50 (or its widened form on a wide canvas).
const CommandCase commandCases[] = {
    {"fit square", 100, 100, &Prj::fit, {13.5, 46.5, 13.5, 46.5}},
    {"fit 200x100", 200, 100, &Prj::fit, {8, 52, 19, 41}},
    {"zoom in", 100, 100, &Prj::zoomIn, {5, 45, 5, 45}},
    {"zoom out", 100, 100, &Prj::zoomOut, {-5, 55, -5, 55}},
    {"left", 100, 100, &Prj::moveLeft, {2.5, 52.5, 0, 50}},
    {"right", 100, 100, &Prj::moveRight, {-2.5, 47.5, 0, 50}},
    {"down", 100, 100, &Prj::moveDown, {0, 50, 2.5, 52.5}},
    {"up", 100, 100, &Prj::moveUp, {0, 50, -2.5, 47.5}},
    {"left on 200x100", 200, 100, &Prj::moveLeft, {-20, 80, 0, 50}},
};

TEST(PrjView, Commands) {
    for (const CommandCase& c : commandCases) {
        auto prj = controllerOn(c.w, c.h);
        // Set beforehand, so the zero checked below can only come from the command.
        prj->helpOn = 1;
        (prj.get()->*c.command)();
        expectWindow(*prj, c.expected, c.name);
        EXPECT_EQ(prj->helpOn, 0) << c.name;  // every command ends with a redraw
    }
}

// Zoomed out until the fit refuses a larger window (an extent near the largest double): the moves obey the
// same rule, so a move that would push a bound past it is refused, leaves the window as it was and still
// redraws, and zooming in works at once.
TEST(PrjView, MovesAtTheLargestWindowStayUsable) {
    // One direction of travel; across and up give the sign of the expected shift along each axis.
    struct MoveCase {
        const char* name;
        Command move;
        double across, up;  // the step's direction, in steps of 5 % of the extent
    };
    const MoveCase moves[] = {
        {"left", &Prj::moveLeft, 1, 0},
        {"right", &Prj::moveRight, -1, 0},
        {"down", &Prj::moveDown, 0, 1},
        {"up", &Prj::moveUp, 0, -1},
    };
    for (const MoveCase& c : moves) {
        auto prj = controllerOn(100, 100);
        int zooms = 0;
        // Zooms out until a zoomOut leaves the extent unchanged. extent starts at 0, so the loop
        // always runs at least once, and zooms counts every call, including the refused last one.
        for (double extent = 0; extent != prj->xmax - prj->xmin; ++zooms) {
            extent = prj->xmax - prj->xmin;
            prj->zoomOut();
        }
        // 50 × 1.2^n stays below the largest double (1.797e308) up to n = 3873.
        ASSERT_GT(zooms, 3800) << c.name;
        ASSERT_LT(zooms, 3900) << c.name;
        int refused = 0;
        // Thirty steps of 5 % shift the window by one and a half extents in all; the check after
        // the loop requires that at least one of them was refused.
        for (int i = 0; i < 30; ++i) {
            const Window before{prj->xmin, prj->xmax, prj->ymin, prj->ymax};
            const double dx = (before.xmax - before.xmin) * 0.05 * c.across;
            const double dy = (before.ymax - before.ymin) * 0.05 * c.up;
            prj->helpOn = 1;
            (prj.get()->*c.move)();
            EXPECT_EQ(prj->helpOn, 0) << c.name << ": redrawn";
            // A move shifts both bounds of an axis together, so comparing the minima is enough to
            // tell a move from a refusal.
            const bool moved = prj->xmin != before.xmin || prj->ymin != before.ymin;
            refused += !moved;
            // Each window must be either fully shifted by the expected step or left exactly as it
            // was; anything in between fails.
            const Window expected =
                moved ? Window{before.xmin + dx, before.xmax + dx, before.ymin + dy, before.ymax + dy} : before;
            expectWindow(*prj, expected, c.name);
            ASSERT_TRUE(std::isfinite(prj->xmin) && std::isfinite(prj->xmax) && std::isfinite(prj->ymin) &&
                        std::isfinite(prj->ymax))
                << c.name << " after " << i + 1 << " moves";
        }
        EXPECT_GT(refused, 0) << c.name;
        double x, y;
        // The far corner pixel must still map to finite world coordinates.
        prj->canvas->pixelToWorld(99, 99, x, y);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << c.name;
        const Window before{prj->xmin, prj->xmax, prj->ymin, prj->ymax};
        prj->zoomIn();
        EXPECT_DOUBLE_EQ(prj->xmax - prj->xmin, (before.xmax - before.xmin) * 0.8) << c.name;
        // The centre is taken as a sum of halves because xmin + xmax could overflow when both
        // bounds are this large.
        EXPECT_DOUBLE_EQ(prj->xmin * 0.5 + prj->xmax * 0.5, before.xmin * 0.5 + before.xmax * 0.5) << c.name;
    }
}

// zoomIn then zoomOut scales by 0.8 × 1.2 = 0.96, so the half extent becomes 24 and the window
// 1..49 rather than 0..50.
TEST(PrjView, ZoomInThenOutDoesNotReturn) {
    auto prj = controllerOn(100, 100);
    prj->zoomIn();
    prj->zoomOut();
    expectWindow(*prj, {1, 49, 1, 49}, "0.8 × 1.2 = 0.96");
}

// The expected window is the one fit gives on a fresh 200 × 100 controller, so no earlier zoom or
// move may carry over into it.
TEST(PrjView, FitIgnoresHistory) {
    auto prj = controllerOn(200, 100);
    prj->zoomIn();
    prj->moveLeft();
    prj->zoomBy(0.3);
    prj->moveUp();
    prj->fit();
    expectWindow(*prj, {8, 52, 19, 41}, "fit after zooms and moves");
}

// A zoomBy argument and the window it should give. Each bound is 25 ± 25 × (1 + by); for example,
// 0.025 gives 25 ± 25.625.
struct ZoomCase {
    double by;
    Window expected;
};

// zoomBy scales the window by 1 + its argument about the centre (25, 25).
const ZoomCase zoomCases[] = {
    {0.1, {-2.5, 52.5, -2.5, 52.5}},            // 1.1
    {-0.1, {2.5, 47.5, 2.5, 47.5}},             // 0.9
    {0.2, {-5, 55, -5, 55}},                    // 1.2
    {-0.2, {5, 45, 5, 45}},                     // 0.8
    {0, {0, 50, 0, 50}},                        // refit with factor 1
    {0.025, {-0.625, 50.625, -0.625, 50.625}},  // 1.025
    {-1, {0, 50, 0, 50}},                       // factor 0: ignored
    {-2.5, {0, 50, 0, 50}},                     // factor −1.5: ignored
};

TEST(PrjView, ZoomBy) {
    for (const ZoomCase& c : zoomCases) {
        auto prj = controllerOn(100, 100);
        prj->zoomBy(c.by);
        expectWindow(*prj, c.expected, std::to_string(c.by).c_str());
    }
}

// The window system remakes the canvas image at its new size before the resize handler runs.
void resize(Prj& prj, int w, int h) {
    // The cast relies on controllerOn having made the canvas on an image.
    static_cast<kit::ImageTarget&>(prj.canvas->target()).resize(w, h);
    prj.resize(w, h);
}

// Each resize refits the current window to the new shape, widening its shorter side about the
// centre. Going from the 0..50 square to 200 × 100, x becomes −25..75. Going back to 100 × 100
// keeps that 100-wide window, so y also grows to −25..75 instead of returning to 0..50. Resizing
// to the same size changes nothing.
TEST(PrjView, ResizeRefitsWithFactorOne) {
    auto prj = controllerOn(100, 100);
    resize(*prj, 200, 100);
    expectWindow(*prj, {-25, 75, 0, 50}, "to 200 x 100");
    EXPECT_EQ(prj->canvas->viewport().xmax, 199);
    EXPECT_EQ(prj->canvas->clipArea().ymax, 99);
    resize(*prj, 100, 100);
    expectWindow(*prj, {-25, 75, -25, 75}, "back to 100 x 100");
    resize(*prj, 100, 100);
    expectWindow(*prj, {-25, 75, -25, 75}, "same size again");
}

// Changing the colour stores it in the model and redraws, but must leave the window as it was.
TEST(PrjView, SetColorRedrawsWithTheNewColor) {
    auto prj = controllerOn(100, 100);
    prj->helpOn = 1;
    prj->setColor(0x800000);
    EXPECT_EQ(prj->model->color, 0x800000u);
    EXPECT_EQ(prj->helpOn, 0);
    expectWindow(*prj, {0, 50, 0, 50}, "colour leaves the window");
}

}  // namespace
