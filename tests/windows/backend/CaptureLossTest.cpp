// A drag whose mouse capture or keyboard focus goes away (Alt+Tab, a system dialog, WM_CANCELMODE): every
// button the backend reported down is released once, where the pointer was last reported, and the pointer's
// later messages hold it no more.

#include <functional>

#include "kelvoDialog.h"
#include "kit/gui/Handlers.h"

namespace {

// The buttons a status text holds, as their digits.
std::string heldIn(const std::string& status) {
    std::string held;
    for (int at :
         {kit::STATUS_BUTTON1, kit::STATUS_BUTTON2, kit::STATUS_BUTTON3, kit::STATUS_BUTTON4, kit::STATUS_BUTTON5})
        if (status[at] != ' ') held += status[at];
    return held;
}

LPARAM at(int x, int y) {
    return MAKELPARAM(x, y);
}

void send(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessageW(canvasWindow(), message, wParam, lParam);
}

struct Loss {
    const char* what;
    std::function<void()> cause;
};

const Loss LOSSES[] = {
    {"WM_CANCELMODE", [] { send(WM_CANCELMODE, 0, 0); }},
    {"the capture taken by another window", [] { SetCapture(dialogWindow()); }},
    {"the focus taken by another window", [] { SetFocus(dialogWindow()); }},
};

class CaptureLossTest : public RecordedDialogTest {};

TEST_F(CaptureLossTest, ReleasesEachHeldButtonOnceWhereThePointerWasLastReported) {
    for (const Loss& loss : LOSSES) {
        SCOPED_TRACE(loss.what);
        recorded = InputCalls();
        send(WM_LBUTTONDOWN, MK_LBUTTON, at(10, 20));
        send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, at(30, 40));
        send(WM_XBUTTONDOWN, MAKEWPARAM(MK_LBUTTON | MK_RBUTTON | MK_XBUTTON1, XBUTTON1), at(50, 60));
        send(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_XBUTTON1, at(-70, 800));
        ASSERT_EQ(GetCapture(), canvasWindow());
        loss.cause();
        ASSERT_EQ(recorded.buttons.size(), 6u);
        const PointerCall expected[] = {{'1', 0, -70, 800, "34"}, {'3', 0, -70, 800, "4"}, {'4', 0, -70, 800, ""}};
        for (int i = 0; i < 3; ++i) {
            const PointerCall& release = recorded.buttons[3 + i];
            EXPECT_EQ(release.button, expected[i].button);
            EXPECT_EQ(release.pressed, 0);
            EXPECT_EQ(release.x, expected[i].x);
            EXPECT_EQ(release.y, expected[i].y);
            EXPECT_EQ(heldIn(release.status), expected[i].status) << "release " << i;
        }
        EXPECT_NE(GetCapture(), canvasWindow());

        // Windows may still report the buttons held while they are: no longer for the kit; their releases are
        // dropped, and losing the capture again releases nothing.
        send(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_XBUTTON1, at(5, 5));
        ASSERT_EQ(recorded.motions.size(), 2u);
        EXPECT_EQ(heldIn(recorded.motions[1].status), "");
        send(WM_RBUTTONUP, MK_LBUTTON | MK_XBUTTON1, at(6, 6));
        send(WM_XBUTTONUP, MAKEWPARAM(MK_LBUTTON, XBUTTON1), at(6, 6));
        send(WM_CANCELMODE, 0, 0);
        EXPECT_EQ(recorded.buttons.size(), 6u);

        // A button pressed again counts again.
        send(WM_LBUTTONDOWN, MK_LBUTTON, at(7, 8));
        send(WM_MOUSEMOVE, MK_LBUTTON, at(9, 9));
        ASSERT_EQ(recorded.motions.size(), 3u);
        EXPECT_EQ(heldIn(recorded.motions[2].status), "1");
        send(WM_LBUTTONUP, 0, at(9, 10));
        ASSERT_EQ(recorded.buttons.size(), 8u);
        EXPECT_EQ(recorded.buttons[7].pressed, 0);
        EXPECT_EQ(recorded.buttons[7].y, 10);
    }
}

TEST_F(CaptureLossTest, ARealReleaseGivesTheCaptureBackAndIsReportedOnce) {
    send(WM_MBUTTONDOWN, MK_MBUTTON, at(100, 100));
    send(WM_MOUSEMOVE, MK_MBUTTON, at(120, 130));
    send(WM_MBUTTONUP, 0, at(-5, 140));
    EXPECT_NE(GetCapture(), canvasWindow());
    ASSERT_EQ(recorded.buttons.size(), 2u);
    EXPECT_EQ(recorded.buttons[1].button, '2');
    EXPECT_EQ(recorded.buttons[1].pressed, 0);
    EXPECT_EQ(recorded.buttons[1].x, -5);
    EXPECT_EQ(recorded.buttons[1].y, 140);
    send(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(recorded.buttons.size(), 2u);
}

}  // namespace
