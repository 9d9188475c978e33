// The canvas over an in-memory image: the state of a new canvas, world to device conversion (rows flipped),
// sizes scaled by the mapping, marks in pixels, clip area and clearing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/ImageTarget.h"
#include "kit/canvas/WriteModeScope.h"
#include "tests/support/pixelSets.h"
#include "tests/support/toQImage.h"

namespace {

// The device pixels (rows from the top) that are not white.
PointSet inked(kit::Canvas& canvas) {
    return nonWhite(toQImage(*kit::imageOf(canvas)));
}

TEST(Canvas, NewCanvasMapsWorldUnitsToCanvasPixels) {
    auto canvas = kit::Canvas::onImage(60, 40);
    ASSERT_NE(kit::imageOf(*canvas), nullptr);
    EXPECT_EQ(canvas->width(), 60);
    EXPECT_EQ(canvas->height(), 40);
    const kit::Viewport vp = canvas->viewport();
    const kit::Viewport clip = canvas->clipArea();
    const kit::WorldWindow w = canvas->window();
    EXPECT_EQ((std::vector<int>{vp.xmin, vp.xmax, vp.ymin, vp.ymax}), (std::vector<int>{0, 59, 0, 39}));
    EXPECT_EQ((std::vector<int>{clip.xmin, clip.xmax, clip.ymin, clip.ymax}), (std::vector<int>{0, 59, 0, 39}));
    EXPECT_EQ((std::vector<double>{w.xmin, w.xmax, w.ymin, w.ymax}), (std::vector<double>{0, 59, 0, 39}));
    // Rows count upwards: canvas row 0 is the image's last row.
    canvas->box(2, 4, 1, 3);
    EXPECT_EQ(inked(*canvas), rectangle(2, 36, 4, 38));
    EXPECT_EQ(kit::imageOf(*canvas)->pixel(0, 0), 0xFFFFFFFFu);  // cleared to white when made
}

TEST(Canvas, NewCanvasStartsWithTheKitDefaults) {
    auto canvas = kit::Canvas::onImage(40, 30);
    const kit::DrawState& s = canvas->state();
    EXPECT_EQ(s.foreground, 0x000000u);
    EXPECT_EQ(s.background, 0xFFFFFFu);
    EXPECT_EQ(s.writeMode, kit::WriteMode::Replace);
    canvas->mark(20, 15);  // a star of size 10: 41 pixels
    EXPECT_EQ(inked(*canvas).size(), 41u);
}

// Window 0..50 on a 101-pixel viewport: sx = sy = 2, world (x, y) lands on pixel (2x, 2y), row 100 − 2y.
class Mapped : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = kit::Canvas::onImage(101, 101);
        canvas->viewport(0, 100, 0, 100);
        canvas->window({0, 50, 0, 50});
    }
    std::unique_ptr<kit::Canvas> canvas;
};

TEST_F(Mapped, BoxCornersAreMappedAndRounded) {
    canvas->box(15, 35.25, 20, 30);  // x 30 … 70.5 → 71, y 40 … 60
    EXPECT_EQ(inked(*canvas), rectangle(30, 40, 71, 60));
}

TEST_F(Mapped, SectorSizeIsScaledByEachAxis) {
    canvas->window({0, 50, 0, 100});         // sx = 2, sy = 1
    canvas->sector(25, 50, 10, 10, 0, 360);  // centre pixel (50, 50), semi-axes 10 and 5
    PointSet expected;
    for (int y = 0; y <= 100; ++y)
        for (int x = 0; x <= 100; ++x) {
            const long dx = x - 50, dy = y - 50;
            if (dx * dx * 25 + dy * dy * 100 <= 2500) expected.insert({x, y});
        }
    EXPECT_EQ(inked(*canvas), expected);
}

TEST_F(Mapped, ReversedWindowKeepsSizesPositive) {
    canvas->window({50, 0, 50, 0});  // sx = sy = −2: world (40, 35) on pixel (20, 30), row 70
    canvas->sector(40, 35, 2, 2, 0, 360);
    EXPECT_EQ(inked(*canvas).size(), 13u);  // radius 2: dx² + dy² ≤ 4
    EXPECT_EQ(inked(*canvas).count({20, 70}), 1u);
}

TEST_F(Mapped, MarksKeepTheirPixelSizeAtEveryZoom) {
    canvas->markType(kit::MarkType::Box);
    canvas->markSize(7);
    canvas->mark(10, 10);  // pixel (20, 20), row 80
    EXPECT_EQ(inked(*canvas), rectangle(17, 77, 23, 83));
    canvas->foreground(0xFFFFFF);
    canvas->mark(10, 10);
    canvas->foreground(0x000000);
    canvas->window({5, 15, 5, 15});  // zoomed in five times: the same point is now pixel (50, 50)
    canvas->mark(10, 10);
    EXPECT_EQ(inked(*canvas), rectangle(47, 47, 53, 53));
}

TEST_F(Mapped, ClipAreaIsInCanvasRows) {
    canvas->clip(10, 20, 5, 8);  // rows 5 … 8 from the bottom are image rows 92 … 95
    canvas->box(-100, 100, -100, 100);
    EXPECT_EQ(inked(*canvas), rectangle(10, 92, 20, 95));
    canvas->clip(20, 10, 0, 100);  // reversed bounds clip everything away
    canvas->foreground(0xFF0000);
    canvas->box(-100, 100, -100, 100);
    EXPECT_EQ(inked(*canvas), rectangle(10, 92, 20, 95));
    EXPECT_EQ(kit::imageOf(*canvas)->pixel(15, 93), 0xFF000000u);
}

TEST_F(Mapped, ClearFillsTheWholeCanvasWithTheBackground) {
    canvas->clip(10, 20, 5, 8);
    canvas->background(0xC0C0C0);
    const kit::WriteModeScope inXor(*canvas, kit::WriteMode::Xor);
    canvas->clear();
    const kit::PixelImage& image = *kit::imageOf(*canvas);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), 0xFFC0C0C0u) << x << "," << y;
}

TEST_F(Mapped, XorLineDrawnTwiceRestoresThePicture) {
    canvas->foreground(0x0000FF);
    canvas->sector(40, 35, 10, 10, 0, 360);
    const kit::PixelImage before = *kit::imageOf(*canvas);
    canvas->foreground(0x00FFFF);
    const kit::WriteModeScope inXor(*canvas, kit::WriteMode::Xor);
    canvas->line(13.3, 2.1, 47.9, 41.6);
    EXPECT_NE(*kit::imageOf(*canvas), before);
    canvas->line(13.3, 2.1, 47.9, 41.6);
    EXPECT_EQ(*kit::imageOf(*canvas), before);
}

TEST_F(Mapped, WildCoordinatesAreClampedNotUndefined) {
    canvas->box(-1e300, 1e300, -1e300, 1e300);
    EXPECT_EQ(inked(*canvas).size(), 101u * 101u);
    canvas->foreground(0xFFFFFF);
    canvas->box(std::nan(""), 5, -1, 1e9);  // NaN counts as far off to the left: columns 0 … 10, all rows
    EXPECT_EQ(inked(*canvas).size(), 101u * (101u - 11u));
    canvas->line(std::nan(""), std::nan(""), 1e300, -1e300);
    canvas->sector(25, 25, 1e300, 1e300, 0, 360);
    canvas->sector(25, 25, std::nan(""), 1, 0, 360);
    EXPECT_EQ(inked(*canvas).size(), 0u);  // the huge white disc covers the canvas
}

TEST_F(Mapped, PixelToWorldUndoesTheFlippedMapping) {
    double x = 0, y = 0;
    canvas->pixelToWorld(30, canvas->flipY(60), x, y);  // window row 60 is canvas row 40
    EXPECT_DOUBLE_EQ(x, 15.0);
    EXPECT_DOUBLE_EQ(y, 20.0);
}

TEST(Canvas, AWriteModeScopePutsBackTheModeItFound) {
    auto canvas = kit::Canvas::onImage(10, 10);
    {
        const kit::WriteModeScope outer(*canvas, kit::WriteMode::Xor);
        EXPECT_EQ(canvas->writeMode(), kit::WriteMode::Xor);
        {
            const kit::WriteModeScope inner(*canvas, kit::WriteMode::Replace);
            EXPECT_EQ(canvas->writeMode(), kit::WriteMode::Replace);
        }
        EXPECT_EQ(canvas->writeMode(), kit::WriteMode::Xor);
    }
    EXPECT_EQ(canvas->writeMode(), kit::WriteMode::Replace);
}

TEST(Canvas, ActivateTakesTheNewSizeAndKeepsTheRest) {
    auto canvas = kit::Canvas::onImage(60, 40);
    canvas->viewport(0, 59, 0, 39);
    canvas->window({0, 50, 0, 50});
    static_cast<kit::ImageTarget&>(canvas->target()).resize(90, 30);
    EXPECT_EQ(canvas->width(), 60);  // not before activate()
    EXPECT_TRUE(canvas->activate());
    EXPECT_EQ(canvas->width(), 90);
    EXPECT_EQ(canvas->height(), 30);
    EXPECT_EQ(canvas->viewport().xmax, 59);
    EXPECT_EQ(canvas->clipArea().ymax, 39);
    EXPECT_EQ(canvas->window().xmax, 50.0);
    // Rows are flipped with the new height: canvas row 0 is image row 29.
    canvas->box(0, 0, 0, 0);
    EXPECT_EQ(inked(*canvas), rectangle(0, 29, 0, 29));
}

TEST(Canvas, ImageTargetShowsNothingAndAnEmptyImageDrawsNothing) {
    auto canvas = kit::Canvas::onImage(20, 10);
    canvas->box(0, 19, 0, 9);
    EXPECT_EQ(canvas->flush(), 0);
    auto empty = kit::Canvas::onImage(0, 0);
    EXPECT_FALSE(empty->activate());
    empty->clear();
    empty->box(0, 1, 0, 1);
    empty->text(0, 0, "x");
    EXPECT_TRUE(kit::imageOf(*empty)->isEmpty());
}

}  // namespace
