// The dialog's size on Windows: minimised and restored it keeps its canvas and image and no resize reaches the
// handler; its smallest frame holds the label and a canvas of 1 x 1; a dialog that asks for more than the work
// area of its monitor comes up inside it, with a smaller canvas whose real size the handler is told.

#include <cstdint>
#include <vector>

#include "kelvoDialog.h"
#include "kit/gui/Gui.h"
#include "kit/gui/Handlers.h"
#include "kit/gui/win32/CanvasWindow.h"
#include "kit/gui/win32/Window.h"

namespace {

std::vector<SIZE> resizes;

int recordResize(kit::Element*, int width, int height) {
    resizes.push_back(SIZE{width, height});
    return kit::HANDLER_DEFAULT;
}

SIZE clientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}

class DialogSizeTest : public RecordedDialogTest {
  protected:
    void SetUp() override {
        RecordedDialogTest::SetUp();
        kit::registerHandler("drvResize", recordResize);
        resizes.clear();
    }
};

TEST_F(DialogSizeTest, MinimiseAndRestoreKeepTheCanvasAndSendNoResize) {
    const kit::CanvasWindow* canvas = kit::canvasWindowOf(kit::lookup("datascreen"));
    ASSERT_NE(canvas, nullptr);
    const SIZE before = clientSize(canvasWindow());
    const std::uint32_t* image = canvas->bits();
    ASSERT_NE(image, nullptr);

    ShowWindow(dialogWindow(), SW_MINIMIZE);
    pumpMessages();
    EXPECT_TRUE(IsIconic(dialogWindow()));
    EXPECT_TRUE(clientSize(canvasWindow()) == before) << "the canvas while minimised";
    ShowWindow(dialogWindow(), SW_RESTORE);
    pumpMessages();
    EXPECT_FALSE(IsIconic(dialogWindow()));

    EXPECT_EQ(resizes.size(), 0u);
    EXPECT_TRUE(clientSize(canvasWindow()) == before);
    EXPECT_EQ(canvas->bits(), image) << "the same image";
    EXPECT_EQ(canvas->width(), before.cx);
    EXPECT_EQ(canvas->height(), before.cy);
}

TEST_F(DialogSizeTest, SmallestFrameHoldsTheLabelAndACanvasOf1x1) {
    // kelvo.led: a box without margin or gap holding the label, which expands across and asks for no width,
    // over the canvas.
    HWND label = kit::win32::windowOf(kit::lookup("topmsg"));
    HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT frame{0, 0, 1, metrics.tmHeight + 1};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, GetDpiForWindow(dialogWindow()));

    MINMAXINFO limits{};
    SendMessageW(dialogWindow(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, frame.right - frame.left);
    EXPECT_EQ(limits.ptMinTrackSize.y, frame.bottom - frame.top);

    SetWindowPos(dialogWindow(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    pumpMessages();
    EXPECT_TRUE(clientSize(canvasWindow()) == (SIZE{1, 1}));
    ASSERT_FALSE(resizes.empty());
    EXPECT_TRUE(resizes.back() == (SIZE{1, 1}));
}

// A dialog of its own beside kelvo's, its canvas far larger than any screen.
const char* const LARGE = R"(large = DIALOG[TITLE="large"](VBOX(largemsg, largescreen))
largemsg = LABEL[TITLE=" ", EXPAND=HORIZONTAL]
largescreen = CANVAS[SIZE=10000x10000, RESIZE_CB=drvResize]
)";

TEST_F(DialogSizeTest, ADialogLargerThanTheWorkAreaComesUpCappedToIt) {
    ASSERT_EQ(kit::loadText(LARGE, "large.led"), "");
    const kit::CanvasWindow* canvas = kit::canvasWindowOf(kit::lookup("largescreen"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->bits(), nullptr) << "no image before the first layout";
    EXPECT_EQ(canvas->width(), 0);

    kit::showCentered(kit::lookup("large"));
    pumpMessages();
    HWND dialog = kit::win32::windowOf(kit::lookup("large"));
    RECT frame{};
    GetWindowRect(dialog, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& area = monitor.rcWork;
    EXPECT_TRUE(frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
                frame.bottom <= area.bottom)
        << "frame " << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom << ", work area "
        << area.left << "," << area.top << " " << area.right << "," << area.bottom;

    const SIZE shown = clientSize(kit::win32::windowOf(kit::lookup("largescreen")));
    EXPECT_LT(shown.cx, 10000);
    EXPECT_LT(shown.cy, 10000);
    EXPECT_EQ(canvas->width(), shown.cx);
    EXPECT_EQ(canvas->height(), shown.cy);
    ASSERT_FALSE(resizes.empty());
    EXPECT_TRUE(resizes.back() == shown) << resizes.back().cx << " x " << resizes.back().cy;
}

}  // namespace
