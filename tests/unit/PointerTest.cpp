// The pointer state machine, through the two pointer handlers, on an in-memory canvas of 101 × 101 pixels
// with the window 0..50 × 0..50: pixel (x, y from the top) is world (x / 2, (100 − y) / 2).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/freshStart.h"
#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "controller/pointerHandlers.h"
#include "display/Dsp.h"
#include "kit/canvas/ImageTarget.h"
#include "kit/gui/Handlers.h"
#include "kit/gui/KeyCodes.h"
#include "model/Model.h"
#include "tests/support/coutCapture.h"
#include "tests/support/pixelSets.h"

namespace {

// Scripted pointer and key events are replayed through the handlers, and each test then checks the
// project's mouse mode, the global buttonDown flag, whether the band is shown, the text printed to
// standard output, and in some tests the canvas pixels and window bounds. Small builders make
// Event values, run sends them in order to the data screen element, and each Case pairs a script
// with its expected Outcome for the parameterised suite. Before every test the fixture resets
// state with startFresh and builds a new Prj on an in-memory 101 × 101 image. It drops the Prj
// afterwards, while the capture gathers the trace.
char plain[] = "          ";
// Each status string keeps one column per modifier or button: C at index 1, buttons 1 to 3 at
// indexes 2 to 4, button 4 at index 8.
char ctrl[] = " C        ";
// Buttons held, as the status shows them: at a press with the pressed button, at a release without it.
char leftDown[] = "  1       ";
char middleDown[] = "   2      ";
char rightDown[] = "    3     ";
char ctrlMiddleDown[] = " C 2      ";
char extraDown[] = "        4 ";
// Two held buttons show in their own columns at once, as at a second press while the first is
// still down.
char leftRightDown[] = "  1 3     ";
char middleRightDown[] = "   23     ";
char rightExtraDown[] = "    3   4 ";

// One scripted input; moves and keys keep the default plain status, so they report no held button
// or modifier.
struct Event {
    enum Kind { Press, Release, Move, Key } kind;
    // For Key events this field carries the key code instead of a button.
    int button;  // or the key code
    int x, y;
    char* status = plain;
};

// Buttons are passed as the characters '1' to '4', the form drvMouseBt receives.
Event press(int b, int x, int y, char* status = plain) {
    return {Event::Press, b, x, y, status};
}
Event release(int b, int x, int y, char* status = plain) {
    return {Event::Release, b, x, y, status};
}
// A move has no button and uses the plain status.
Event move(int x, int y) {
    return {Event::Move, 0, x, y};
}
// Key events ignore position, so x and y are zero.
Event key(int code) {
    return {Event::Key, code, 0, 0};
}

// What a script must leave behind: mouseMode, the global buttonDown after the last event, the
// band's visibility, and the exact trace text.
struct Outcome {
    int mode;
    int buttonDown;
    bool bandOn;
    std::string trace;
};

struct Case {
    const char* name;
    std::vector<Event> events;
    Outcome expected;
};

class PointerTest : public ::testing::Test {
  protected:
    // startFresh runs before the Prj is built, so each test begins from reset state; the Prj draws
    // on an image, not a window.
    void SetUp() override {
        startFresh();
        prj = std::make_unique<Prj>(kit::Canvas::onImage(101, 101), nullptr);
    }
    // Dropping the Prj here destroys each test's canvas before the next SetUp builds a new one.
    void TearDown() override { prj.reset(); }

    // Events run in script order: press and release differ only in the 1 or 0 passed to
    // drvMouseBt, and keys go to drvKeyCrtl with no position or status.
    void run(const std::vector<Event>& events) {
        for (const Event& e : events) {
            switch (e.kind) {
                case Event::Press:
                    drvMouseBt(hDataScreen, e.button, 1, e.x, e.y, e.status);
                    break;
                case Event::Release:
                    drvMouseBt(hDataScreen, e.button, 0, e.x, e.y, e.status);
                    break;
                case Event::Move:
                    drvMouseMv(hDataScreen, e.x, e.y, e.status);
                    break;
                case Event::Key:
                    drvKeyCrtl(hDataScreen, e.button);
                    break;
            }
        }
    }

    std::unique_ptr<Prj> prj;
    // Collects everything written to standard output during the test; text() gives it for
    // comparison with the expected trace.
    const CoutCapture output;
};

// Traces follow the pixel-to-world rule: a press at pixel (30, 60) gives world (15, (100 − 60) / 2
// = 20), a release at (71, 39) gives (35.5, 30.5), and pixels off the canvas such as (201, −51)
// still map to (100.5, 75.5).
const Case cases[] = {
    {"selection drag",
     {press('1', 30, 60), move(40, 50), move(50, 40), release('1', 60, 20)},
     {MODE_SELECT, 0, false,
      "Selection: first mouse position:  x: 15  y: 20\n"
      "Selection: last mouse position:   x: 30  y: 40\n"}},
    {"insertion after Ins",
     {key(kit::K_INS), press('1', 30, 60), move(31, 59), release('1', 71, 39)},
     {MODE_SELECT, 0, false,
      "Insertion: first mouse position:  x: 15  y: 20\n"
      "Insertion: last mouse position:   x: 35.5  y: 30.5\n"}},
    {"press and release at one point",
     {press('1', 3, 97), release('1', 3, 97)},
     {MODE_SELECT, 0, false,
      "Selection: first mouse position:  x: 1.5  y: 1.5\n"
      "Selection: last mouse position:   x: 1.5  y: 1.5\n"}},
    {"band still shown during a drag",
     {press('1', 10, 10), move(20, 20)},
     {MODE_SELECT, 1, true, "Selection: first mouse position:  x: 5  y: 45\n"}},
    {"left press with Ctrl acts as a plain press",
     {press('1', 0, 100, ctrl)},
     {MODE_SELECT, 1, false, "Selection: first mouse position:  x: 0  y: 0\n"}},
    {"Ins twice keeps the first point",
     {key(kit::K_INS), press('1', 30, 60), key(kit::K_INS), release('1', 30, 60)},
     {MODE_SELECT, 0, false,
      "Insertion: first mouse position:  x: 15  y: 20\n"
      "Insertion: last mouse position:   x: 15  y: 20\n"}},
    {"middle press abandons an insertion",
     {key(kit::K_INS), press('1', 30, 60), press('2', 50, 50), release('2', 50, 50)},
     {MODE_SELECT, 0, false, "Insertion: first mouse position:  x: 15  y: 20\n"}},
    {"middle press with Ctrl does nothing", {key(kit::K_INS), press('2', 50, 50, ctrl)}, {MODE_INSERT, 1, false, ""}},
    {"right and extra buttons do nothing",
     {press('3', 5, 5), release('3', 5, 5), press('4', 5, 5)},
     {MODE_SELECT, 1, false, ""}},
    {"left release ends a pan with the middle still held",
     {press('2', 50, 50), press('1', 50, 50), release('1', 60, 60), release('2', 70, 70)},
     {MODE_SELECT, 0, false, ""}},
    {"motion without a button does nothing", {move(10, 10), move(20, 20)}, {MODE_SELECT, 0, false, ""}},
    {"release of another button during a selection",
     {press('1', 0, 0), release('3', 10, 10)},
     {MODE_SELECT, 0, false, "Selection: first mouse position:  x: 0  y: 50\n"}},
    {"drag outside the canvas",
     {press('1', 100, 0), move(150, -40), release('1', 201, -51)},
     {MODE_SELECT, 0, false,
      "Selection: first mouse position:  x: 50  y: 50\n"
      "Selection: last mouse position:   x: 100.5  y: 75.5\n"}},
    // Drags begun with a press that the table ignores, while no other button is down, have no effect.
    {"right drag after a selection",
     {press('1', 30, 60, leftDown), release('1', 60, 20), press('3', 10, 10, rightDown), move(20, 20), move(40, 70),
      release('3', 40, 70)},
     {MODE_SELECT, 0, false,
      "Selection: first mouse position:  x: 15  y: 20\n"
      "Selection: last mouse position:   x: 30  y: 40\n"}},
    {"extra-button drag after Ins",
     {key(kit::K_INS), press('4', 10, 10, extraDown), move(20, 20), release('4', 20, 20)},
     {MODE_INSERT, 0, false, ""}},
    {"Ctrl+middle drag",
     {press('2', 10, 10, ctrlMiddleDown), move(20, 20), move(30, 20), release('2', 30, 20)},
     {MODE_SELECT, 0, false, ""}},
    {"extra press and releases during a right drag",
     {press('3', 10, 10, rightDown), press('4', 10, 10, rightExtraDown), move(20, 20), release('3', 20, 20, extraDown),
      press('3', 20, 20, rightExtraDown), move(30, 30)},
     {MODE_SELECT, 1, false, ""}},
    {"left drag after a right drag",
     {press('3', 10, 10, rightDown), release('3', 20, 20), press('1', 0, 0, leftDown), move(10, 10)},
     {MODE_SELECT, 1, true, "Selection: first mouse position:  x: 0  y: 50\n"}},
    {"left drag begun during a right drag follows the table",
     {press('3', 10, 10, rightDown), press('1', 30, 60, leftRightDown), move(40, 50), release('3', 40, 50, leftDown),
      move(90, 90), release('1', 60, 20)},
     {MODE_SELECT, 0, false,
      "Selection: first mouse position:  x: 15  y: 20\n"
      "Selection: last mouse position:   x: 30  y: 40\n"}},
    {"right press during a pan keeps panning",
     {press('2', 50, 50, middleDown), press('3', 50, 50, middleRightDown), move(60, 60)},
     {MODE_PAN, 1, false, ""}},
    {"right release during a pan ends it",
     {press('2', 50, 50, middleDown), press('3', 50, 50, middleRightDown), release('3', 60, 60, middleDown),
      release('2', 70, 70)},
     {MODE_SELECT, 0, false, ""}},
};

// Lets gtest label each parameterised case by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Combines the fixture with the Case parameter so each table entry runs on a fresh project.
class StateMachine : public PointerTest, public ::testing::WithParamInterface<Case> {};

// Every case checks all four results, so a script that gets the mode right but leaves a stray band
// or extra trace line still fails.
TEST_P(StateMachine, EventsGiveModeFlagBandAndTrace) {
    const Case& c = GetParam();
    run(c.events);
    EXPECT_EQ(prj->mouseMode, c.expected.mode);
    EXPECT_EQ(buttonDown, c.expected.buttonDown);
    EXPECT_EQ(prj->model->bandOn, c.expected.bandOn);
    EXPECT_EQ(output.text(), c.expected.trace);
}

// One test instance per entry of cases, in table order.
INSTANTIATE_TEST_SUITE_P(PointerTest, StateMachine, ::testing::ValuesIn(cases));

TEST_F(PointerTest, PointsAreSnappedAtEveryStep) {
    // 0.01 grid: pixel 33 is world 16.5; on a 0..1 window across 101 pixels, pixel 33 is 0.33 and 1/3 of a
    // pixel is never a grid point, so every traced value must be a whole hundredth.
    prj->xmin = 0, prj->xmax = 0.3, prj->ymin = 0, prj->ymax = 0.3;
    // The canvas window and the project bounds are both set to 0..0.3, so each of the 100 pixel
    // steps is 0.003 units.
    prj->canvas->window({0, 0.3, 0, 0.3});
    run({press('1', 10, 90), move(20, 80), release('1', 33, 67)});
    // pixel 10 → 0.03, row 90 → 10 × 0.003 = 0.03; pixel 33 → 0.099 → 0.1; row 67 → 33 × 0.003 = 0.099 → 0.1
    EXPECT_EQ(output.text(),
              "Selection: first mouse position:  x: 0.03  y: 0.03\n"
              "Selection: last mouse position:   x: 0.1  y: 0.1\n");
    // x1 holds the snapped release point, 0.1 rather than the unsnapped 0.099.
    EXPECT_DOUBLE_EQ(prj->model->x1, 0.1);
}

TEST_F(PointerTest, PanKeepsTheGrabbedPointUnderThePointer) {
    // Pixel (20, 60) is world (10, 20); this is the point the pan must keep under the pointer.
    run({press('2', 20, 60)});  // world (10, 20)
    EXPECT_EQ(prj->mouseMode, MODE_PAN);
    run({move(30, 50), move(45, 50), move(44, 80)});
    EXPECT_NEAR(prj->xmin, 10 - 22, 1e-9);  // pixel 44 is 22 units from the left edge
    EXPECT_NEAR(prj->ymin, 20 - 10, 1e-9);  // row 80 is 10 units above the bottom
    // The release leaves the window where the last move put it, and the width stays 50, so panning
    // only shifts the window.
    run({release('2', 44, 80)});
    EXPECT_NEAR(prj->xmin, -12, 1e-9);
    EXPECT_NEAR(prj->xmax - prj->xmin, 50, 1e-9);
    EXPECT_EQ(prj->mouseMode, MODE_SELECT);
    EXPECT_EQ(output.text(), "");
}

TEST_F(PointerTest, ARedrawDuringADragForgetsTheErasedBand) {
    run({press('1', 10, 10), move(20, 20)});
    ASSERT_TRUE(prj->model->bandOn);
    // K_plus triggers a redraw; the band must be marked off, or the next move would try to erase a
    // band that is no longer there.
    run({key(kit::K_plus)});  // redraw clears the canvas and the band with it
    EXPECT_FALSE(prj->model->bandOn);
    run({move(30, 30), release('1', 30, 30)});
    EXPECT_FALSE(prj->model->bandOn);
}

TEST_F(PointerTest, TheBandLeavesTheCanvasAsItWas) {
    prj->redraw();
    const kit::PixelImage& screen = *kit::imageOf(*prj->canvas);
    const kit::PixelImage before = screen;
    run({press('1', 10, 10), move(40, 70)});
    // Only the band changed: the line from canvas pixel (10, 90) to (40, 30), 61 pixels along its major axis.
    EXPECT_EQ(differing(before, screen).size(), 61u);
    // After several moves and the release no pixel differs, so each band drawn is removed again
    // before the next one.
    run({move(90, 20), move(90, 21), move(5, 95), release('1', 60, 60)});
    EXPECT_EQ(differing(before, screen).size(), 0u);
    // The same holds for an insertion drag that reaches opposite corners of the canvas.
    run({key(kit::K_INS), press('1', 50, 50), move(51, 50), move(100, 0), move(0, 100), release('1', 0, 100)});
    EXPECT_EQ(differing(before, screen).size(), 0u);
}

// A drag leaves the canvas in replace mode with the band's cyan foreground, so the next redraw paints the
// same picture as the one before the drag.
TEST_F(PointerTest, ARedrawAfterADragEqualsTheRedrawBefore) {
    prj->redraw();
    const kit::PixelImage& screen = *kit::imageOf(*prj->canvas);
    const kit::PixelImage before = screen;
    EXPECT_EQ(prj->canvas->foreground(), 0x00FF00u);  // the picture ends with the green centre mark
    run({press('1', 10, 10, leftDown), move(40, 70), move(90, 20), release('1', 60, 60)});
    EXPECT_EQ(prj->canvas->foreground(), 0x00FFFFu);
    EXPECT_EQ(prj->canvas->writeMode(), kit::WriteMode::Replace);
    prj->redraw();
    EXPECT_EQ(differing(before, screen).size(), 0u);
}

TEST_F(PointerTest, IgnoredDragsLeaveTheCanvasAlone) {
    prj->redraw();
    // This selection leaves a stored first point, so an ignored drag that wrongly drew a band
    // would have somewhere to draw from.
    run({press('1', 30, 60, leftDown), move(50, 50), release('1', 60, 20)});  // the band's first point is stored
    const kit::PixelImage& screen = *kit::imageOf(*prj->canvas);
    const kit::PixelImage before = screen;
    const std::vector<Event> drags[] = {
        {press('3', 10, 10, rightDown), move(40, 70), move(90, 20)},
        {press('4', 10, 10, extraDown), move(40, 70), move(90, 20)},
        {press('2', 10, 10, ctrlMiddleDown), move(40, 70), move(90, 20)},
    };
    for (const auto& drag : drags) {
        run(drag);
        // The button character names which drag changed pixels.
        EXPECT_EQ(differing(before, screen).size(), 0u) << "button " << char(drag[0].button) << " held";
        run({release(drag[0].button, 90, 20)});
        EXPECT_EQ(differing(before, screen).size(), 0u) << "button " << char(drag[0].button) << " released";
    }
    EXPECT_FALSE(prj->model->bandOn);
}

TEST_F(PointerTest, ARightPressDuringAPanKeepsPanning) {
    // The right press comes while the middle is held; the later move must still pan from the
    // grabbed world point (10, 20).
    run({press('2', 20, 60, middleDown), press('3', 20, 60, middleRightDown), move(44, 80)});
    EXPECT_NEAR(prj->xmin, 10 - 22, 1e-9);  // world (10, 20) grabbed, now under pixel (44, 80): world (22, 10)
    EXPECT_NEAR(prj->ymin, 20 - 10, 1e-9);
    EXPECT_EQ(prj->mouseMode, MODE_PAN);
}

TEST_F(PointerTest, OtherElementsAreIgnored) {
    char other;
    // The address of a local char serves as an element that differs from hDataScreen; the test
    // expects events sent to it to change nothing.
    kit::Element* elsewhere = reinterpret_cast<kit::Element*>(&other);
    drvMouseBt(elsewhere, '1', 1, 10, 10, plain);
    EXPECT_EQ(buttonDown, 0);
    // buttonDown is set by hand so the test can see that a release on the other element leaves it
    // alone.
    buttonDown = 1;
    drvMouseBt(elsewhere, '1', 0, 10, 10, plain);
    EXPECT_EQ(buttonDown, 1);
    drvMouseMv(elsewhere, 20, 20, plain);
    EXPECT_EQ(output.text(), "");
}

TEST_F(PointerTest, OnePixelWideCanvasGivesFinitePoints) {
    prj.reset();
    // The Prj is rebuilt on a canvas one pixel wide, so every x maps from a single column.
    prj = std::make_unique<Prj>(kit::Canvas::onImage(1, 50), nullptr);
    run({press('1', 0, 10), release('1', 0, 20), press('2', 0, 10), move(0, 30), release('2', 0, 40)});
    // Both the selection trace and the pan must print only finite numbers, with no nan or inf.
    EXPECT_EQ(output.text().find("nan"), std::string::npos) << output.text();
    EXPECT_EQ(output.text().find("inf"), std::string::npos) << output.text();
    EXPECT_TRUE(std::isfinite(prj->xmin) && std::isfinite(prj->xmax));
    EXPECT_TRUE(std::isfinite(prj->ymin) && std::isfinite(prj->ymax));
}

}  // namespace
