// The demonstration picture on an in-memory canvas of 101 × 101 pixels with the window 0..50 × 0..50:
// world (x, y) lands on canvas pixel (2x, 2y), image row 100 − 2y.

#include <gtest/gtest.h>

#include <memory>

#include "controller/Prj.h"
#include "kit/canvas/ImageTarget.h"
#include "model/Model.h"
#include "tests/support/pixelSets.h"

namespace {

// Colours as 0xRRGGBB; at() masks each pixel to its low 24 bits, so a value read from the image
// compares without its top byte.
constexpr kit::Color grey = 0xC0C0C0, white = 0xFFFFFF, navy = 0x000080, maroon = 0x800000, blue = 0x0000FF,
                     red = 0xFF0000, green = 0x00FF00;

// Each test gets a freshly built and drawn controller.
class ModelDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 101 pixels for 50 units give exactly 2 pixels a unit, so the window's edges fall on
        // pixels 0 and 100.
        prj = std::make_unique<Prj>(kit::Canvas::onImage(101, 101), nullptr);
        prj->redraw();
    }
    // Canvas pixel, rows counting upwards.
    kit::Color at(int px, int py) const { return kit::imageOf(*prj->canvas)->pixel(px, 100 - py) & 0xFFFFFF; }

    std::unique_ptr<Prj> prj;
};

struct Probe {
    const char* what;
    int px, py;
    kit::Color color;
};

// Probes are in pixels with rows upwards. The outline at px 30/70 and py 40/60 is world x 15..35,
// y 20..30. The circle about (80, 70) with radius 10 px is world (40, 35), radius 5. Marks reach
// ±3 px from their centres.
const Probe probes[] = {
    {"box fill", 50, 50, white},
    {"box fill next to a corner mark", 34, 44, white},
    {"outline, left edge", 30, 50, navy},
    {"outline, right edge", 70, 50, navy},
    {"outline, bottom edge", 50, 40, navy},
    {"outline, top edge", 50, 60, navy},
    {"outline beside the mark", 34, 40, navy},
    {"bottom-left mark centre", 30, 40, maroon},
    {"bottom-left mark, corner", 27, 37, maroon},
    {"bottom-left mark, far corner", 33, 43, maroon},
    {"outside the mark", 26, 40, grey},
    {"below the mark", 30, 36, grey},
    {"bottom-right mark", 73, 37, maroon},
    {"top-right mark", 67, 63, maroon},
    {"top-left mark", 27, 63, maroon},
    {"outside the box", 50, 61, grey},
    {"disc inside", 88, 70, blue},
    {"disc inside, diagonal", 86, 76, blue},
    {"circle, right", 90, 70, red},
    {"circle, top", 80, 80, red},
    {"circle, left", 70, 70, red},
    {"circle, bottom", 80, 60, red},
    {"circle, diagonal rim", 87, 77, red},
    {"outside the circle", 91, 70, grey},
    {"outside the circle, diagonal", 88, 77, grey},
    {"centre mark", 80, 70, green},
    {"centre mark corner", 83, 73, green},
    {"beside the centre mark", 84, 70, blue},
    {"far corner of the canvas", 0, 0, grey},
};

TEST_F(ModelDrawTest, PixelsOfThePicture) {
    for (const Probe& p : probes) EXPECT_EQ(at(p.px, p.py), p.color) << p.what << " at " << p.px << "," << p.py;
    // The screen canvas keeps green as its foreground after the picture is drawn.
    EXPECT_EQ(prj->canvas->foreground(), green);
}

TEST_F(ModelDrawTest, AColorChangeChangesOnlyTheFill) {
    // A copy, because after is a reference into the same live image.
    const kit::PixelImage before = *kit::imageOf(*prj->canvas);
    prj->setColor(0x800000);
    const kit::PixelImage& after = *kit::imageOf(*prj->canvas);
    const PointSet changed = differing(before, after);
    for (const auto& [px, row] : changed) {
        const int py = 100 - row;
        // Only pixels strictly inside the outline may change, px 31..69 and py 41..59, each to the
        // new colour; a corner mark's 27..33 covers 31..33 of the interior.
        EXPECT_TRUE(px > 30 && px < 70 && py > 40 && py < 60) << px << "," << py;
        EXPECT_EQ(after.pixel(px, row) & 0xFFFFFF, 0x800000u);
    }
    // The fill's interior, 39 × 19 pixels, less the 3 × 3 that each corner mark covers of it.
    EXPECT_EQ(changed.size(), 39u * 19u - 4u * 9u);
}

TEST_F(ModelDrawTest, MarksKeepTheirSizeWhenZoomed) {
    prj->zoomIn();  // 5..45: 100 / 40 = 2.5 pixels a unit
    // The centre mark at (40, 35) lands on (87.5, 75) → 88 (halves away from zero), 75; still ±3.
    EXPECT_EQ(at(88, 75), green);
    // The mark's corners at ±3 from (88, 75); 92 and 84 lie one pixel beyond it.
    EXPECT_EQ(at(85, 72), green);
    EXPECT_EQ(at(91, 78), green);
    EXPECT_NE(at(92, 75), green);
    EXPECT_NE(at(84, 75), green);
}

// Drawing the model onto another canvas sets that canvas's foreground and leaves the screen
// canvas's unchanged.
TEST_F(ModelDrawTest, DrawingElsewhereLeavesTheScreenCanvasAlone) {
    // A colour the picture never uses, so any drawing on the screen canvas would overwrite it.
    prj->canvas->foreground(0x123456);
    auto other = kit::Canvas::onImage(50, 50);
    // The other canvas is given the same 0..50 window before the model draws on it.
    other->window({0, 50, 0, 50});
    prj->model->draw(other.get());
    EXPECT_EQ(prj->canvas->foreground(), 0x123456u);
    EXPECT_EQ(other->foreground(), green);
}

}  // namespace
