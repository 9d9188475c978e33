// The GUI kit on Qt's offscreen platform: a description becomes a dialog, and Qt's events reach the
// handlers registered by name with the kit's values.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"
#include "kit/gui/KeyCodes.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "kit/gui/qt/Window.h"
#include "tests/support/handlerRecorder.h"
#include "tests/support/messageBoxAnswerer.h"
#include "tests/support/testApplication.h"

namespace {

using kit::Element;

const char* const DIALOG_TEXT = R"(
main = DIALOG[TITLE="kit test"](VBOX(msg, screen))
msg = LABEL[TITLE=" ", EXPAND=HORIZONTAL]
screen = CANVAS[SIZE=320x200, RESIZE_CB=onResize, ACTION=onRedraw, BUTTON_CB=onButton, MOTION_CB=onMotion,
                WHEEL_CB=onWheel, K_ANY=onKey]
)";

// Opaque colours that differ from each other, so a grabbed pixel tells whether the full redraw or
// a partial update reached the screen.
constexpr QRgb REDRAW_COLOR = 0xFF0000FF;
constexpr QRgb MARK_COLOR = 0xFF00FF00;

// Global because handlers are free functions with a fixed signature; SetUp resets it so only the
// test that sets it gets marks.
bool markOnPress = false;

// Paints the whole image, as the program's redraw does.
int onRedraw(Element* e, float x, float y) {
    // Recorded before drawing, so recorded.redraws and recorded.sequence hold every call even if
    // the drawing fails.
    recordRedraw(e, x, y);
    kit::CanvasWidget* canvas = kit::canvasWidgetOf(e);
    canvas->image().fill(REDRAW_COLOR);
    // Reports the whole image as changed; pixels put in the image but never reported do not reach
    // the screen, as the test at 154 shows.
    canvas->changed(canvas->image().rect());
    // HANDLER_DEFAULT keeps the main loop running, while HANDLER_CLOSE ends it (see onKey and the
    // test at 369).
    return kit::HANDLER_DEFAULT;
}

// Optionally draws a 3 × 3 mark at the press, as a rubber band would, without asking for a redraw.
int onButton(Element* e, int button, int pressed, int x, int y, char* status) {
    recordButton(e, button, pressed, x, y, status);
    // Releases are recorded but draw nothing, so a click leaves exactly one mark.
    if (markOnPress && pressed) {
        kit::CanvasWidget* canvas = kit::canvasWidgetOf(e);
        // Centred on the press: a press at (50, 60) covers columns 49..51 and rows 59..61, so (51,
        // 61) is marked and (52, 62) is not.
        const QRect mark(x - 1, y - 1, 3, 3);
        // Clears the whole image, but only the mark is reported, so the rest of the window keeps
        // showing REDRAW_COLOR; the test at 172 relies on that.
        canvas->image().fill(Qt::black);
        for (int py = mark.top(); py <= mark.bottom(); ++py)
            for (int px = mark.left(); px <= mark.right(); ++px) canvas->image().setPixel(px, py, MARK_COLOR);
        // No showChanged here: the test expects the kit to show reported rectangles by itself when
        // the handler returns.
        canvas->changed(mark);
    }
    return kit::HANDLER_DEFAULT;
}

int onKey(Element* e, int key) {
    recordKey(e, key);
    // The Ctrl+Q code ends the main loop, while every other key leaves it running.
    return key == kit::K_cQ ? kit::HANDLER_CLOSE : kit::HANDLER_DEFAULT;
}

class GuiKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        markOnPress = false;
        openKit("GuiKitTest");
        recordHandlers();
        kit::registerHandler("onRedraw", onRedraw);
        kit::registerHandler("onButton", onButton);
        kit::registerHandler("onKey", onKey);
    }

    // Closing after each test means every test loads its own description; a lookup in one test
    // cannot find elements left over from another.
    void TearDown() override { kit::close(); }

    // Loads the description, maps and shows main; returns false if anything is missing.
    bool showMain(const char* text = DIALOG_TEXT) {
        // loadText gives an empty string on success and a message otherwise; EXPECT rather than
        // ASSERT lets the lookup below still report a missing main.
        const std::string error = kit::loadText(text, "test.led");
        EXPECT_EQ(error, "");
        main_ = kit::lookup("main");
        if (!main_) return false;
        kit::map(main_);
        kit::showCentered(main_);
        // The canvas's top-level widget is the dialog; it is null when the description has no
        // "screen" canvas, and then showMain returns false.
        window_ = canvas() ? canvas()->window() : nullptr;
        // Waits until the window is exposed and active, so that grabbed pixels and injected keys
        // reach the dialog rather than nothing.
        return window_ && QTest::qWaitForWindowExposed(window_) && QTest::qWaitForWindowActive(window_);
    }

    // Looked up on every call, so it follows a description loaded later in the test.
    kit::CanvasWidget* canvas() const { return kit::canvasWidgetOf(kit::lookup("screen")); }
    // The QWindow under the dialog; QTest sends events to it so they pass through Qt's own
    // dispatch, as a real user's would.
    QWindow* handle() const { return window_->windowHandle(); }
    // A point of the canvas in the coordinates of its window.
    QPoint inWindow(int x, int y) const { return canvas()->mapTo(window_, QPoint(x, y)); }
    // What the window shows at a point of the canvas.
    QRgb shownAt(int x, int y) const {
        // Grabs what the window shows, not the canvas's image, so only changes the kit put on the
        // screen are seen.
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window_->winId()).toImage();
        // Scales the logical point to device pixels; at a ratio of 1 it is unchanged.
        const QPoint p = inWindow(x, y) * shown.devicePixelRatio();
        return shown.pixel(p);
    }

    // Set by showMain; null until a description has been shown.
    Element* main_ = nullptr;
    QWidget* window_ = nullptr;
};

TEST_F(GuiKitTest, MapGivesTheCanvasItsSizeAndImageBeforeShowing) {
    ASSERT_EQ(kit::loadText(DIALOG_TEXT, "test.led"), "");
    ASSERT_TRUE(kit::lookup("main"));
    ASSERT_TRUE(kit::lookup("msg"));
    EXPECT_EQ(kit::lookup("nothing"), nullptr);
    kit::map(kit::lookup("main"));
    ASSERT_TRUE(canvas());
    EXPECT_EQ(canvas()->size(), QSize(320, 200));
    EXPECT_EQ(canvas()->image().size(), QSize(320, 200));
    // The canvas image has no alpha channel, so the colours drawn into it are shown opaque.
    EXPECT_EQ(canvas()->image().format(), QImage::Format_RGB32);
    EXPECT_FALSE(canvas()->window()->isVisible());
    // canvasWidgetOf gives null for an element that is not a canvas, here the label.
    EXPECT_EQ(kit::canvasWidgetOf(kit::lookup("msg")), nullptr);
}

TEST_F(GuiKitTest, ShowingRaisesResizeThenRedraw) {
    ASSERT_TRUE(showMain());
    ASSERT_FALSE(recorded.resizes.empty());
    EXPECT_EQ(recorded.resizes.front(), QSize(320, 200));
    EXPECT_EQ(recorded.imageAtResize.front(), QSize(320, 200));
    ASSERT_TRUE(QTest::qWaitFor([] { return !recorded.redraws.empty(); }, 5000)) << "no redraw within 5 s";
    // One redraw: losing or taking the focus is no reason to paint the canvas again. The fixed wait gives a
    // second redraw, which must not come, the time to show.
    canvas()->clearFocus();
    canvas()->setFocus();
    QTest::qWait(20);
    // Exactly one redraw, counted after the focus was lost and taken again.
    ASSERT_EQ(recorded.redraws.size(), 1u);
    EXPECT_EQ(recorded.redraws.front(), QPointF(0, 0));
    EXPECT_EQ(recorded.sequence.front(), 'R');
    EXPECT_EQ(shownAt(0, 0), REDRAW_COLOR);
    EXPECT_EQ(shownAt(319, 199), REDRAW_COLOR);
    // The window is centred on the screen.
    const QRect screen = window_->screen()->availableGeometry();
    // The tolerance of one pixel allows for integer halving of odd sizes when the frame is
    // centred.
    EXPECT_LE(std::abs(window_->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window_->frameGeometry().center().y() - screen.center().y()), 1);
}

TEST_F(GuiKitTest, ShowChangedPutsOnlyTheChangedRectanglesOnTheScreenWithoutRedraw) {
    ASSERT_TRUE(showMain());
    // Redraws already raised by showing; the count must not grow while changes are shown.
    const std::size_t redraws = recorded.redraws.size();
    canvas()->image().fill(Qt::white);  // not reported: must not appear
    for (const QRect r : {QRect(10, 10, 20, 5), QRect(200, 150, 4, 4)}) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) canvas()->image().setPixel(x, y, MARK_COLOR);
        canvas()->changed(r);
    }
    // showChanged gives the number of pixels it put on the screen, 20 × 5 + 4 × 4 = 116; the
    // second call gives 0 because the reported rectangles were used up.
    EXPECT_EQ(canvas()->showChanged(), 20 * 5 + 4 * 4);
    EXPECT_EQ(canvas()->showChanged(), 0);
    EXPECT_EQ(recorded.redraws.size(), redraws);
    EXPECT_EQ(shownAt(10, 10), MARK_COLOR);
    // (203, 153) is the last pixel of the 4 × 4 rectangle at (200, 150).
    EXPECT_EQ(shownAt(203, 153), MARK_COLOR);
    // The column just left of the first rectangle still shows the redraw.
    EXPECT_EQ(shownAt(9, 10), REDRAW_COLOR);
    EXPECT_EQ(shownAt(100, 100), REDRAW_COLOR);
}

TEST_F(GuiKitTest, WhatAHandlerDrawsIsShownWhenItReturns) {
    ASSERT_TRUE(showMain());
    const std::size_t redraws = recorded.redraws.size();
    markOnPress = true;
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(50, 60));
    EXPECT_EQ(shownAt(50, 60), MARK_COLOR);
    EXPECT_EQ(shownAt(51, 61), MARK_COLOR);
    EXPECT_EQ(shownAt(52, 62), REDRAW_COLOR);  // cleared in the image, never reported
    // Nothing is left to show, so the kit showed the mark as the handler returned.
    EXPECT_EQ(canvas()->showChanged(), 0);
    EXPECT_EQ(recorded.redraws.size(), redraws);
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(50, 60));
}

TEST_F(GuiKitTest, EnlargingTheDialogReallocatesTheImageThenRaisesResizeAndRedraw) {
    ASSERT_TRUE(showMain());
    // Forgets what showing raised, so only events from the resize are counted.
    recorded = HandlerCalls();
    window_->resize(window_->width() + 40, window_->height() + 30);
    ASSERT_TRUE(QTest::qWaitFor([] { return !recorded.redraws.empty(); }));
    ASSERT_FALSE(recorded.resizes.empty());
    // The whole enlargement goes to the canvas: 320 + 40 = 360 and 200 + 30 = 230.
    EXPECT_EQ(recorded.resizes.back(), QSize(360, 230));
    // The image already has the new size when the resize handler runs, so that handler may draw
    // into it.
    EXPECT_EQ(recorded.imageAtResize.back(), QSize(360, 230));
    EXPECT_EQ(canvas()->image().size(), QSize(360, 230));
    EXPECT_EQ(recorded.sequence.front(), 'R');
    EXPECT_EQ(shownAt(359, 229), REDRAW_COLOR);
}

TEST_F(GuiKitTest, ButtonsGiveTheirCharacterPressedFlagPositionAndStatus) {
    ASSERT_TRUE(showMain());
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(10, 20));
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(11, 21));
    QTest::mousePress(handle(), Qt::MiddleButton, Qt::ControlModifier, inWindow(0, 0));
    QTest::mouseRelease(handle(), Qt::MiddleButton, Qt::ControlModifier, inWindow(0, 0));
    QTest::mouseClick(handle(), Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier, inWindow(319, 199));
    // Six calls, one per press and one per release; mouseClick gives a press and a release.
    ASSERT_EQ(recorded.buttons.size(), 6u);
    // Status is ten characters wide; going by these rows, position 0 holds S, position 1 holds C,
    // positions 2 to 4 hold the held button's digit, and position 6 holds A. A release no longer
    // shows its own button.
    const PointerCall expected[] = {
        {'1', 1, 10, 20, "  1       "}, {'1', 0, 11, 21, "          "},   {'2', 1, 0, 0, " C 2      "},
        {'2', 0, 0, 0, " C        "},   {'3', 1, 319, 199, "S   3 A   "}, {'3', 0, 319, 199, "S     A   "},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(recorded.buttons[i].button, expected[i].button) << i;
        EXPECT_EQ(recorded.buttons[i].pressed, expected[i].pressed) << i;
        EXPECT_EQ(recorded.buttons[i].x, expected[i].x) << i;
        EXPECT_EQ(recorded.buttons[i].y, expected[i].y) << i;
        EXPECT_EQ(recorded.buttons[i].status, expected[i].status) << i;
    }
    // isCtrl reads the same status string the handler received.
    EXPECT_TRUE(kit::isCtrl(recorded.buttons[2].status.data()));
}

TEST_F(GuiKitTest, ADoubleClickIsOneMorePress) {
    ASSERT_TRUE(showMain());
    QTest::mouseDClick(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(5, 5));
    std::string presses;
    for (const PointerCall& b : recorded.buttons) presses += b.pressed ? 'P' : 'r';
    // A double-click arrives as two press–release pairs; only the second press carries D at
    // position 5.
    EXPECT_EQ(presses, "PrPr");
    ASSERT_EQ(recorded.buttons.size(), 4u);
    EXPECT_EQ(recorded.buttons[2].status[5], 'D');
    EXPECT_EQ(recorded.buttons[0].status[5], ' ');
}

TEST_F(GuiKitTest, MotionArrivesOverTheCanvasAndDuringADragOutsideIt) {
    ASSERT_TRUE(showMain());
    // Moving with no button held still reports motion over the canvas.
    QTest::mouseMove(handle(), inWindow(20, 30));
    ASSERT_FALSE(recorded.motions.empty());
    EXPECT_EQ(recorded.motions.back().x, 20);
    EXPECT_EQ(recorded.motions.back().y, 30);
    EXPECT_EQ(recorded.motions.back().status, "          ");

    // Dragged out over the label above the canvas, then beyond the window's right edge.
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(10, 10));
    QTest::mouseMove(handle(), inWindow(-5, -7));
    ASSERT_FALSE(recorded.motions.empty());
    EXPECT_EQ(recorded.motions.back().x, -5);
    EXPECT_EQ(recorded.motions.back().y, -7);
    // The held button shows in the status of each motion.
    EXPECT_EQ(recorded.motions.back().status, "  1       ");
    QTest::mouseMove(handle(), inWindow(350, 50));
    EXPECT_EQ(recorded.motions.back().x, 350);
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(350, 50));
    ASSERT_EQ(recorded.buttons.size(), 2u);
    EXPECT_EQ(recorded.buttons[1].pressed, 0);
    EXPECT_EQ(recorded.buttons[1].x, 350);
    EXPECT_EQ(recorded.buttons[1].y, 50);

    // Fractions of a pixel go down, also left of and above the canvas.
    QMouseEvent move(QEvent::MouseMove, QPointF(10.7, -0.5), canvas()->mapToGlobal(QPointF(10.7, -0.5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent straight to the canvas, so the fractional position reaches the kit unrounded by QTest.
    QApplication::sendEvent(canvas(), &move);
    // Rounded down rather than truncated: 10.7 gives 10 and -0.5 gives -1.
    EXPECT_EQ(recorded.motions.back().x, 10);
    EXPECT_EQ(recorded.motions.back().y, -1);

    // Positions no int can hold stay on their side of the canvas, with room for arithmetic on them.
    QMouseEvent far(QEvent::MouseMove, QPointF(1e10, -3e9), QPointF(1e10, -3e9), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(canvas(), &far);
    // 1e10 and -3e9 do not fit in an int. They are limited to at most 2^30 in size, so they keep
    // their sign and still leave room to add to them.
    EXPECT_GT(recorded.motions.back().x, 100000000);
    EXPECT_LE(recorded.motions.back().x, 1 << 30);
    EXPECT_LT(recorded.motions.back().y, -100000000);
    EXPECT_GE(recorded.motions.back().y, -(1 << 30));
}

TEST_F(GuiKitTest, TheWheelGivesNotchesAwayFromTheUserAsPositive) {
    ASSERT_TRUE(showMain());
    // Angles are in eighths of a degree, 120 to a notch: 240 gives 2 notches and 60 gives 0.5.
    const struct {
        int angle;
        Qt::KeyboardModifiers modifiers;
        float delta;
    } turns[] = {{120, Qt::NoModifier, 1.0f},
                 {240, Qt::NoModifier, 2.0f},
                 {-120, Qt::ControlModifier, -1.0f},
                 {60, Qt::NoModifier, 0.5f},
                 {-120, Qt::AltModifier, -1.0f}};  // only X11 swaps the wheel's directions under Alt
    for (const auto& turn : turns) {
        const QPointF at(30.9, 40.2);
        // Only angleDelta's vertical part is set; the pixel delta is empty, so the delta must come
        // from the angle.
        QWheelEvent wheel(at, canvas()->mapToGlobal(at), QPoint(), QPoint(0, turn.angle), Qt::NoButton, turn.modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &wheel);
    }
    ASSERT_EQ(recorded.wheelDeltas.size(), std::size(turns));
    for (std::size_t i = 0; i < std::size(turns); ++i) EXPECT_EQ(recorded.wheelDeltas[i], turns[i].delta) << i;
    // The wheel position is rounded down like motion: 30.9 gives 30 and 40.2 gives 40.
    EXPECT_EQ(recorded.wheelAt[0].x, 30);
    EXPECT_EQ(recorded.wheelAt[0].y, 40);
    EXPECT_EQ(recorded.wheelAt[0].status[1], ' ');
    // The turn made with Ctrl held shows C at position 1.
    EXPECT_EQ(recorded.wheelAt[2].status[1], 'C');
}

TEST_F(GuiKitTest, EscEnterAndTabReachTheKeyHandlerAndTheCanvasKeepsTheFocus) {
    // A second canvas that Tab could move the focus to.
    const char* text = R"(
        main = DIALOG(HBOX(screen, CANVAS[SIZE=20x20]))
        screen = CANVAS[SIZE=60x40, K_ANY=onKey]
    )";
    ASSERT_TRUE(showMain(text));
    // The canvas has the focus from the start, so keys go to it without a click.
    ASSERT_EQ(QApplication::focusWidget(), canvas());
    QTest::keyClick(handle(), Qt::Key_Escape);
    // Tab and Backtab reach the handler instead of moving the focus to the second canvas.
    QTest::keyClick(handle(), Qt::Key_Tab);
    QTest::keyClick(handle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(handle(), Qt::Key_Return);
    QTest::keyClick(handle(), 'r');
    QTest::keyClick(handle(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(handle(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    // Held down: every automatic repeat is a press; the release reports nothing.
    QTest::simulateEvent(handle(), true, Qt::Key_Plus, Qt::NoModifier, "+", false);
    QTest::simulateEvent(handle(), true, Qt::Key_Plus, Qt::NoModifier, "+", true);
    QTest::simulateEvent(handle(), false, Qt::Key_Plus, Qt::NoModifier, "+", false);
    // One code per reported key, in order, nine in all. The held Plus gives two: one for the first
    // press and one for the repeat.
    const std::vector<int> expected = {141, 9, 265, 13, 114, 386, 593, 43, 43};
    EXPECT_EQ(recorded.keys, expected);
    // Each key was reported on the canvas element, not on the dialog.
    for (Element* e : recorded.keyElements) EXPECT_EQ(e, kit::lookup("screen"));
    EXPECT_EQ(QApplication::focusWidget(), canvas());
    // Ctrl+Shift+Q gives the same code that closes the loop at 373, but with no main loop running
    // the dialog stays open.
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(GuiKitTest, AKeyGoesOutwardToTheFirstElementWithAKeyHandler) {
    // The canvas names "nobody", which is never registered, so F1 passes through both boxes to the
    // dialog's handler.
    const char* text = R"(
        main = DIALOG[K_ANY=onKey](VBOX(HBOX(screen)))
        screen = CANVAS[SIZE=60x40, K_ANY=nobody]
    )";
    ASSERT_TRUE(showMain(text));
    QTest::keyClick(handle(), Qt::Key_F1);
    ASSERT_EQ(recorded.keys.size(), 1u);
    EXPECT_EQ(recorded.keys[0], 143);
    // The handler receives the element that holds it, not the focused canvas.
    EXPECT_EQ(recorded.keyElements[0], main_);
}

TEST_F(GuiKitTest, HandlersAreLookedUpByNameWhenEachEventHappens) {
    const char* text = R"(
        main = DIALOG(screen)
        screen = CANVAS[SIZE=60x40, K_ANY=later, BUTTON_CB=wrongKind]
    )";
    ASSERT_TRUE(showMain(text));
    // A motion handler under the button callback's name: neither the click nor the key records
    // anything.
    kit::registerHandler("wrongKind", recordMotion);
    QTest::keyClick(handle(), 'a');
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(5, 5));
    EXPECT_TRUE(recorded.keys.empty());
    EXPECT_TRUE(recorded.buttons.empty());
    EXPECT_TRUE(recorded.motions.empty());

    // Registered after showing; the next events find these, because names are resolved when each
    // event happens.
    kit::registerHandler("later", onKey);
    kit::registerHandler("wrongKind", onButton);
    QTest::keyClick(handle(), 'a');
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, inWindow(5, 5));
    EXPECT_EQ(recorded.keys, std::vector<int>{'a'});
    // The click gives a press and a release.
    EXPECT_EQ(recorded.buttons.size(), 2u);
}

// Runs the main loop with a guard: returns false if the loop had to be ended from outside.
bool runLoopWithin(int milliseconds) {
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        // exit(1) ends the loop from outside; timedOut is set first so the caller can tell this
        // apart from the loop ending by itself.
        QCoreApplication::exit(1);
    });
    // The guard is local, so it is destroyed on return and cannot fire into a later test.
    guard.start(milliseconds);
    kit::mainLoop();
    return !timedOut;
}

TEST_F(GuiKitTest, HandlerCloseEndsTheLoopAndTheDialogStays) {
    ASSERT_TRUE(showMain());
    // Delayed until the loop runs, so the key is handled inside mainLoop.
    QTimer::singleShot(0, [this] { QTest::keyClick(handle(), Qt::Key_Q, Qt::ControlModifier); });
    EXPECT_TRUE(runLoopWithin(5000));
    EXPECT_EQ(recorded.keys, std::vector<int>{593});
    // HANDLER_CLOSE ends the loop but does not hide the dialog.
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(GuiKitTest, TheLoopEndsWhenTheUserHasClosedEveryDialog) {
    const char* text = R"(
        main = DIALOG(screen)
        screen = CANVAS[SIZE=60x40]
        other = DIALOG(LABEL[TITLE=two])
    )";
    ASSERT_TRUE(showMain(text));
    QWidget* other = kit::widgetOf(kit::lookup("other"));
    ASSERT_TRUE(other);
    kit::showCentered(kit::lookup("other"));
    bool otherWasOpen = false;
    // Closing main must not end the loop: 50 ms after it, a fixed wait for what must not happen, the loop
    // still runs to close the other dialog.
    QTimer::singleShot(0, [&] {
        window_->close();
        // The other dialog is the timer's context object, so the call is dropped if that widget is
        // gone.
        QTimer::singleShot(50, other, [&] {
            otherWasOpen = other->isVisible();
            other->close();
        });
    });
    EXPECT_TRUE(runLoopWithin(5000));
    EXPECT_TRUE(otherWasOpen);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(other->isVisible());
}

TEST_F(GuiKitTest, SetTitleChangesTheLabelAndTheCaption) {
    ASSERT_TRUE(showMain());
    EXPECT_EQ(window_->windowTitle(), "kit test");
    kit::setTitle(kit::lookup("msg"), " Entre com o segundo ponto da primitiva a ser criada.");
    kit::setTitle(main_, "caption");
    auto* label = qobject_cast<QLabel*>(kit::widgetOf(kit::lookup("msg")));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), " Entre com o segundo ponto da primitiva a ser criada.");
    EXPECT_EQ(window_->windowTitle(), "caption");
    EXPECT_EQ(canvas()->size(), QSize(320, 200));  // a longer text does not resize the canvas
}

TEST_F(GuiKitTest, AlarmShowsItsTitleTextAndOneButton) {
    QString title, text;
    QStringList buttons;
    // Closes the box by clicking its first button and records the title, text and buttons; 5000 ms
    // is the limit for a box to appear and be answered.
    const MessageBoxAnswerer answerer(
        [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            box->buttons().first()->click();
        },
        5000);
    kit::alarm("Erro no arquivo kelvo.led!", "\nkelvo.led:0: cannot open the file\n", " OK ");
    ASSERT_FALSE(answerer.timedOut()) << "no message box answered and closed within 5 s";
    // Exactly one message box was shown.
    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(title, "Erro no arquivo kelvo.led!");
    EXPECT_EQ(text, "\nkelvo.led:0: cannot open the file\n");
    EXPECT_EQ(buttons, QStringList{" OK "});
}

// A folder of the test's own under the system's temporary folder, removed with everything in it.
class PrivateFolder {
  public:
    PrivateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-gui-kit-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder; on failure path_ stays empty
        // and made() is false.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing if removal fails.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, so two objects never remove the same folder.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool made() const { return !path_.empty(); }
    std::string operator/(const char* name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

TEST_F(GuiKitTest, LoadReadsAFileOrSaysWhyNot) {
    EXPECT_EQ(kit::load("/nonexistent/kelvo.led"), "/nonexistent/kelvo.led:0: cannot open the file");
    const PrivateFolder temporary;
    ASSERT_TRUE(temporary.made());
    const std::string path = temporary / "gui_kit_test.led";
    {
        std::ofstream out(path, std::ios::binary);
        out << DIALOG_TEXT << "broken = LABEL" << '\0';
    }
    EXPECT_EQ(kit::load(path), path + ":6: unexpected character '\\x00'");
    EXPECT_EQ(kit::lookup("main"), nullptr);  // a failed load builds nothing
    {
        std::ofstream out(path, std::ios::binary);
        out << DIALOG_TEXT;
    }
    // The same text without the NUL loads and builds the canvas.
    EXPECT_EQ(kit::load(path), "");
    EXPECT_TRUE(canvas());

    // What is not a regular file is not read: a folder fails, a pipe would wait for a writer.
    const std::string folder = temporary / "gui_kit_test_folder.led";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    EXPECT_EQ(kit::load(folder), folder + ":0: cannot read the file: not a regular file");
    const std::string pipe = temporary / "gui_kit_test_pipe.led";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(kit::load(pipe), pipe + ":0: cannot read the file: not a regular file");
    // A file far larger than any description is refused before it is read (a sparse one: no disk is used).
    {
        std::ofstream out(path, std::ios::binary);
        out << DIALOG_TEXT;
    }
    // Extends the file to one byte past 16 << 20 = 16777216, the limit named in the message.
    ASSERT_EQ(truncate(path.c_str(), (16 << 20) + 1), 0);
    EXPECT_EQ(kit::load(path), path + ":0: the file is larger than 16777216 bytes");
}

}  // namespace
