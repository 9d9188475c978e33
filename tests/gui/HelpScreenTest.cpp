// The help screen on an in-memory canvas with a real message label (Qt's offscreen platform for fonts).

#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "app/freshStart.h"
#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "controller/helpRows.h"
#include "controller/pointerHandlers.h"
#include "kit/canvas/ImageTarget.h"
#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"
#include "kit/gui/KeyCodes.h"
#include "kit/gui/qt/Window.h"
#include "model/Model.h"
#include "tests/support/testApplication.h"

namespace {

const char* const helpLine = " Os comandos abaixo podem ser acionados de acordo com as teclas indicadas. ";
constexpr kit::Color grey = 0xC0C0C0;

class HelpScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startFresh();
        openKit("HelpScreenTest");
        ASSERT_EQ(kit::loadText("main = DIALOG(VBOX(msg))\nmsg = LABEL[TITLE=\"start\"]\n", "help.led"), "");
        label = kit::lookup("msg");
    }
    void TearDown() override {
        prj.reset();
        kit::close();
    }

    void build(int w, int h) { prj = std::make_unique<Prj>(kit::Canvas::onImage(w, h), label); }
    std::string labelText() const { return static_cast<QLabel*>(kit::widgetOf(label))->text().toStdString(); }
    const kit::PixelImage& image() const { return *kit::imageOf(*prj->canvas); }
    // Pixels other than the background in canvas rows py0..py1 (counting upwards) and columns px0..px1.
    int inked(int px0, int px1, int py0, int py1) const {
        const kit::PixelImage& im = image();
        int n = 0;
        for (int py = std::max(py0, 0); py <= std::min(py1, im.height() - 1); ++py)
            for (int px = std::max(px0, 0); px <= std::min(px1, im.width() - 1); ++px)
                n += (im.pixel(px, im.height() - 1 - py) & 0xFFFFFF) != grey;
        return n;
    }

    kit::Element* label = nullptr;
    std::unique_ptr<Prj> prj;
};

long roundHalfAway(double v) {
    return std::lround(v);
}

TEST_F(HelpScreenTest, RowsStandWhereTheHelpWindowPutsThem) {
    build(800, 400);
    prj->help();
    EXPECT_EQ(prj->helpOn, 1);
    EXPECT_EQ(labelText(), helpLine);
    // The help window on 800 × 400: −9.6..25.6 × −0.8..16.8 on the viewport 0..799 × 0..399.
    const double sx = 799 / 35.2, tx = -sx * -9.6, sy = 399 / 17.6, ty = -sy * -0.8;
    for (std::size_t i = 1; i < helpRowCount; ++i) {
        const HelpRow& row = helpRows[i];
        const long px = roundHalfAway(sx * row.x + tx), py = roundHalfAway(sy * row.y + ty);
        // Glyphs stand on the baseline: ink in the first character cell just above it.
        EXPECT_GT(inked(px, px + 8, py + 1, py + 10), 0) << row.text;
        EXPECT_EQ(inked(px - 6, px - 1, py + 1, py + 10), 0) << "nothing left of " << row.text;
    }
    // Nothing in the gap the table leaves between the rows at y 11.5 and y 15.
    EXPECT_EQ(inked(0, 799, roundHalfAway(sy * 12.3 + ty), roundHalfAway(sy * 14.7 + ty)), 0);
    // The first row lies above the top edge on a wide canvas: right of the second row's texts, nothing
    // between that row's baseline and the top.
    const long rightOfRow16 = roundHalfAway(sx * 6 + tx) + 8 * long(std::string(helpRows[2].text).size());
    EXPECT_EQ(inked(rightOfRow16, 799, roundHalfAway(sy * 16 + ty) + 1, 399), 0);
    // The controller's window is installed again: the top-left pixel is (xmin, ymax).
    double x, y;
    prj->canvas->pixelToWorld(0, 399, x, y);
    EXPECT_NEAR(x, prj->xmin, 1e-9);
    EXPECT_NEAR(y, prj->ymax, 1e-9);
    EXPECT_EQ(prj->canvas->foreground(), 0x000000u);
}

// The window 0..50 × 0..50 zoomed by 1 + 2e306 about (25, 25) has the extent 1e308 and fits a square canvas;
// on a canvas twice as wide its width would become 2e308, past the largest double, so the refit that ends the
// help is refused and the controller's window goes back in as it stands.
TEST_F(HelpScreenTest, ARefusedRefitInstallsTheControllersWindowAgain) {
    build(100, 100);
    prj->zoomBy(2e306);
    EXPECT_DOUBLE_EQ(prj->xmax, 5e307);
    EXPECT_DOUBLE_EQ(prj->ymin, -5e307);
    static_cast<kit::ImageTarget&>(prj->canvas->target()).resize(200, 100);
    prj->resize(200, 100);
    const kit::WorldWindow before{prj->xmin, prj->xmax, prj->ymin, prj->ymax};
    EXPECT_DOUBLE_EQ(before.xmax, 5e307);  // the resize's refit is refused too
    prj->help();
    EXPECT_EQ(prj->helpOn, 1);
    const kit::WorldWindow installed = prj->canvas->window();
    for (const auto& [bound, field, was] :
         {std::tuple{installed.xmin, prj->xmin, before.xmin}, std::tuple{installed.xmax, prj->xmax, before.xmax},
          std::tuple{installed.ymin, prj->ymin, before.ymin}, std::tuple{installed.ymax, prj->ymax, before.ymax}}) {
        EXPECT_EQ(field, was);
        EXPECT_EQ(bound, field);
    }
}

TEST_F(HelpScreenTest, AllRowsInsideATallCanvas) {
    build(400, 800);
    prj->help();
    // −0.8..16.8 × −9.6..25.6: the first row at y 17 is inside too.
    const double sx = 399 / 17.6, tx = sx * 0.8, sy = 799 / 35.2, ty = sy * 9.6;
    for (std::size_t i = 0; i < helpRowCount; ++i) {
        const HelpRow& row = helpRows[i];
        const long px = roundHalfAway(sx * row.x + tx), py = roundHalfAway(sy * row.y + ty);
        EXPECT_GT(inked(px, px + 8, py + 1, py + 10), 0) << row.text;
    }
}

TEST_F(HelpScreenTest, FirstRedrawShowsTheHelpAndTheNextThePicture) {
    build(300, 300);
    drvRedisplay(nullptr, 0, 0);
    EXPECT_EQ(prj->helpOn, 1);
    EXPECT_EQ(labelText(), helpLine);
    const kit::PixelImage helpImage = image();
    drvRedisplay(nullptr, 0, 0);
    EXPECT_EQ(prj->helpOn, 0);
    EXPECT_EQ(labelText(), helpLine);  // a redraw leaves the label alone
    EXPECT_NE(image(), helpImage);
    EXPECT_EQ(image().pixel(150, 150) & 0xFFFFFF, 0xFFFFFFu);  // the box's centre (25, 25) on 0..50
}

TEST_F(HelpScreenTest, ToggleAndCommandsEndIt) {
    build(300, 300);
    prj->redraw();
    const kit::PixelImage picture = image();

    drvKeyCrtl(nullptr, kit::K_H);
    EXPECT_EQ(prj->helpOn, 1);
    drvKeyCrtl(nullptr, kit::K_h);
    EXPECT_EQ(prj->helpOn, 0);
    EXPECT_EQ(labelText(), " ");
    EXPECT_EQ(image(), picture);  // back under the controller's window

    drvKeyCrtl(nullptr, kit::K_H);
    drvKeyCrtl(nullptr, kit::K_plus);
    EXPECT_EQ(prj->helpOn, 0);
    EXPECT_EQ(labelText(), helpLine);
    drvKeyCrtl(nullptr, kit::K_H);  // shows it again rather than hiding it
    EXPECT_EQ(prj->helpOn, 1);
}

TEST_F(HelpScreenTest, PointerDuringTheHelp) {
    build(300, 300);
    char status[] = "          ";
    prj->help();
    const kit::PixelImage helpImage = image();
    // A selection band is drawn over the help text and taken away again.
    drvMouseBt(nullptr, '1', 1, 10, 10, status);
    drvMouseMv(nullptr, 200, 250, status);
    EXPECT_EQ(prj->helpOn, 1);
    EXPECT_NE(image(), helpImage);
    drvMouseBt(nullptr, '1', 0, 200, 250, status);
    EXPECT_EQ(image(), helpImage);
    // A middle press blanks the label; the first motion redraws the picture.
    drvMouseBt(nullptr, '2', 1, 100, 100, status);
    EXPECT_EQ(labelText(), " ");
    EXPECT_EQ(prj->helpOn, 1);
    drvMouseMv(nullptr, 101, 100, status);
    EXPECT_EQ(prj->helpOn, 0);
    drvMouseBt(nullptr, '2', 0, 101, 100, status);
}

}  // namespace
