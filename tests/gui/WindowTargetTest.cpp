// The canvas on a canvas element's window (Qt's offscreen platform): it draws into the widget's image,
// follows the image's size on activate(), shows only the rectangles it changed, and does nothing once the
// GUI kit is closed.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/WriteModeScope.h"
#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "kit/gui/qt/Window.h"
#include "tests/support/testApplication.h"

namespace {

const char* const description = R"(
main = DIALOG[TITLE="window target"](VBOX(screen))
screen = CANVAS[SIZE=160x100]
)";

class WindowTarget : public ::testing::Test {
  protected:
    void SetUp() override {
        openKit("WindowTargetTest");
        ASSERT_EQ(kit::loadText(description, "window-target.led"), "");
        kit::showCentered(kit::lookup("main"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kit::widgetOf(kit::lookup("main"))));
        widget = kit::canvasWidgetOf(kit::lookup("screen"));
        ASSERT_NE(widget, nullptr);
        canvas = kit::Canvas::onElement(kit::lookup("screen"));
        ASSERT_TRUE(canvas->activate());
        canvas->flush();  // whatever showing the dialog left pending
    }
    void TearDown() override {
        if (open) kit::close();
    }
    void closeKit() {
        kit::close();
        open = false;
    }

    kit::CanvasWidget* widget = nullptr;
    std::unique_ptr<kit::Canvas> canvas;
    bool open = true;
};

TEST_F(WindowTarget, TakesTheSizeAndResolutionOfTheWidgetsImage) {
    EXPECT_EQ(canvas->width(), widget->image().width());
    EXPECT_EQ(canvas->height(), widget->image().height());
    EXPECT_GT(canvas->width(), 0);
    EXPECT_DOUBLE_EQ(canvas->pixelsPerMmX(), widget->pixelsPerMmX());
}

TEST_F(WindowTarget, DrawsIntoTheImageAndShowsOnlyWhatChanged) {
    const int w = canvas->width(), h = canvas->height();
    canvas->background(0xC0C0C0);
    canvas->clear();
    EXPECT_EQ(canvas->flush(), long(w) * h);
    EXPECT_EQ(canvas->flush(), 0);

    canvas->foreground(0x0000FF);
    canvas->box(10, 14, 5, 8);  // world units are canvas pixels on a new canvas: 5 × 4 pixels
    EXPECT_EQ(widget->image().pixel(10, h - 1 - 8), 0xFF0000FFu);
    EXPECT_EQ(widget->image().pixel(14, h - 1 - 5), 0xFF0000FFu);
    EXPECT_EQ(widget->image().pixel(15, h - 1 - 5), 0xFFC0C0C0u);
    EXPECT_EQ(widget->showChanged(), 20);  // what the GUI kit does after each handler

    const kit::WriteModeScope inXor(*canvas, kit::WriteMode::Xor);
    canvas->line(30, 40, 39, 40);
    EXPECT_EQ(canvas->flush(), 10);
}

TEST_F(WindowTarget, FollowsTheImageWhenTheWidgetIsResized) {
    widget->resize(120, 70);
    EXPECT_TRUE(QTest::qWaitFor([this] { return widget->image().size() == QSize(120, 70); }, 5000))
        << "the image did not follow within 5 s";
    ASSERT_EQ(widget->image().size(), QSize(120, 70));
    EXPECT_TRUE(canvas->activate());
    EXPECT_EQ(canvas->width(), 120);
    EXPECT_EQ(canvas->height(), 70);
    canvas->clip(0, 119, 0, 69);
    canvas->foreground(0xFF0000);
    canvas->box(0, 0, 0, 0);  // canvas row 0 is the new image's last row
    EXPECT_EQ(widget->image().pixel(0, 69), 0xFFFF0000u);
}

TEST_F(WindowTarget, DoesNothingOnceTheKitIsClosed) {
    const int w = canvas->width(), h = canvas->height();
    canvas->font("Courier", 0, 8);
    canvas->text(5, 5, "before");
    closeKit();
    EXPECT_FALSE(canvas->activate());
    EXPECT_EQ(canvas->width(), w);  // the last size seen
    EXPECT_EQ(canvas->height(), h);
    canvas->clear();
    canvas->box(0, 10, 0, 10);
    canvas->line(0, 0, 10, 10);
    canvas->sector(5, 5, 4, 4, 0, 360);
    canvas->mark(3, 3);
    canvas->text(5, 5, "after");
    EXPECT_EQ(canvas->flush(), 0);
    canvas.reset();  // releasing the canvas after the kit touches nothing of it
}

TEST(WindowTargetWithoutElement, NeverDraws) {
    auto canvas = kit::Canvas::onElement(nullptr);
    EXPECT_FALSE(canvas->activate());
    EXPECT_EQ(canvas->width(), 0);
    canvas->box(0, 1, 0, 1);
    EXPECT_EQ(canvas->flush(), 0);
}

}  // namespace
