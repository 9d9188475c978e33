// Canvas text on an in-memory image with the real font machinery (Qt's offscreen platform): the Courier
// face, the pixel height rule and base-left placement.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <ostream>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/ImageTarget.h"
#include "kit/canvas/WriteModeScope.h"
#include "kit/canvas/qt/Fonts.h"
#include "kit/canvas/textPixelHeight.h"
#include "tests/support/testApplication.h"
#include "tests/support/toQImage.h"

namespace {

class CanvasText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ensureGuiApplication("CanvasTextTest"); }
};

struct Ink {
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    int count = 0;
    int height() const { return bottom - top + 1; }
};

Ink inkOf(const kit::PixelImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ++ink.count;
            }
    return ink;
}

// A canvas whose world units are its pixels (the state of a new canvas), at 96 dots per inch.
std::unique_ptr<kit::Canvas> canvas(int w = 80, int h = 60) {
    return kit::Canvas::onImage(w, h);
}

TEST_F(CanvasText, CourierResolvesToAFixedPitchFace) {
    for (const char* face : {"Courier", "courier"}) {
        const QFontInfo info(kit::qtFont({face, 0, 8}, 11));
        EXPECT_TRUE(info.fixedPitch()) << face << " became " << info.family().toStdString();
        EXPECT_FALSE(info.family().isEmpty());
        EXPECT_EQ(info.pixelSize(), 11);
    }
}

struct HeightCase {
    const char* name;
    int size;
    double pixelsPerMm;
    int pixels;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << c.name;
}

// size / 2.834645669 × pixels per mm, rounded, at least 1; a negative size is in pixels.
const HeightCase heightCases[] = {
    {"8 points at 96 dpi", 8, 96 / 25.4, 11},              // 10.67
    {"12 points at 10 px/mm", 12, 10.0, 42},               // 42.33
    {"15 points at 96 dpi", 15, 96 / 25.4, 20},            // 20.00
    {"10 points at 72 dpi", 10, 72 / 25.4, 10},            // 10.00
    {"8 points on a 1200 dpi page", 8, 1200 / 25.4, 133},  // 133.33
    {"1 point at 1 px/mm is still a pixel", 1, 1.0, 1},    // 0.35
    {"minus 15 is 15 pixels", -15, 96 / 25.4, 15},
    {"minus 15 at any resolution", -15, 1200 / 25.4, 15},
};

class TextHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(TextHeight, FollowsThePointRule) {
    EXPECT_EQ(kit::textPixelHeight(GetParam().size, GetParam().pixelsPerMm), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(CanvasText, TextHeight, ::testing::ValuesIn(heightCases));

TEST_F(CanvasText, PointSizeDrawsLikeTheSamePixelSize) {
    auto points = canvas();
    points->font("Courier", 0, 15);  // 15 points at 96 dpi: 20 pixels
    points->text(10, 20, "Hg");
    auto pixels = canvas();
    pixels->font("Courier", 0, -20);
    pixels->text(10, 20, "Hg");
    auto other = canvas();
    other->font("Courier", 0, -22);
    other->text(10, 20, "Hg");
    EXPECT_GT(inkOf(*kit::imageOf(*points)).count, 0);
    EXPECT_EQ(*kit::imageOf(*points), *kit::imageOf(*pixels));
    EXPECT_NE(*kit::imageOf(*points), *kit::imageOf(*other));
}

TEST_F(CanvasText, GlyphsGrowWithThePixelHeight) {
    // Glyph outlines are the font's: a capital's height is well under the em, so only bounds are checked.
    auto small = canvas(200, 120);
    small->font("Courier", 0, -20);
    small->text(10, 40, "H");
    auto large = canvas(200, 120);
    large->font("Courier", 0, -40);
    large->text(10, 40, "H");
    const int h20 = inkOf(*kit::imageOf(*small)).height();
    const int h40 = inkOf(*kit::imageOf(*large)).height();
    EXPECT_GE(h20, 8);
    EXPECT_LE(h20, 20);
    EXPECT_NEAR(h40, 2 * h20, 2);  // each rounds its own outline to whole pixels
}

TEST_F(CanvasText, TextIsBaseLeftAtThePoint) {
    auto c = canvas();
    c->font("Courier", 0, -20);
    c->text(10, 20, "H");  // canvas row 20 is image row 60 − 1 − 20 = 39
    const Ink h = inkOf(*kit::imageOf(*c));
    ASSERT_GT(h.count, 0);
    EXPECT_EQ(h.bottom, 38);    // a capital stands on the row above the point's row
    EXPECT_GE(h.left, 10);      // nothing left of the point
    EXPECT_LE(h.left, 10 + 4);  // the face's small left bearing
    EXPECT_LE(h.right, 10 + 20);

    auto g = canvas();
    g->font("Courier", 0, -20);
    g->text(10, 20, "g");
    EXPECT_GE(inkOf(*kit::imageOf(*g)).bottom, 39);  // a descender reaches into the point's row and below
}

TEST_F(CanvasText, TextFollowsTheMappingButNotTheZoom) {
    auto c = canvas(101, 101);
    c->viewport(0, 100, 0, 100);
    c->window({0, 50, 0, 50});  // sx = 2: world (5, 30) is pixel (10, 60), row 40
    c->font("Courier", 0, -20);
    c->text(5, 30, "H");
    const Ink at2 = inkOf(*kit::imageOf(*c));
    auto d = canvas(101, 101);
    d->viewport(0, 100, 0, 100);
    d->window({0, 10, 0, 10});  // sx = 10: world (1, 6) is the same pixel
    d->font("Courier", 0, -20);
    d->text(1, 6, "H");
    EXPECT_EQ(*kit::imageOf(*c), *kit::imageOf(*d));
    EXPECT_EQ(at2.bottom, 39);
}

TEST_F(CanvasText, XorTextTwiceRestoresThePicture) {
    auto c = canvas();
    c->foreground(0x0000FF);
    c->box(0, 40, 10, 30);
    const kit::PixelImage before = *kit::imageOf(*c);
    c->font("Courier", 1, -18);
    c->foreground(0x00FFFF);
    const kit::WriteModeScope inXor(*c, kit::WriteMode::Xor);
    c->text(5, 15, "Kelvo");
    EXPECT_NE(*kit::imageOf(*c), before);
    c->text(5, 15, "Kelvo");
    EXPECT_EQ(*kit::imageOf(*c), before);
}

// The glyphs land exactly where the toolkit itself puts them: a canvas's text has the pixels that QPainter
// draws without antialiasing at the same base-left point (canvas row 20 is image row 39).
TEST_F(CanvasText, GlyphsAreTheToolkitsAtTheBaseLeftPoint) {
    auto c = canvas();
    c->font("Courier", 5, -20);  // bold and underlined
    c->text(10, 20, "Hg");
    QImage wanted(80, 60, QImage::Format_RGB32);
    wanted.fill(Qt::white);
    {
        QPainter painter(&wanted);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(kit::qtFont({"Courier", 5, -20}, 20));
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 39), QStringLiteral("Hg"));
    }
    EXPECT_GT(inkOf(*kit::imageOf(*c)).count, 0);
    EXPECT_EQ(toQImage(*kit::imageOf(*c)), wanted);
}

TEST_F(CanvasText, ClipCutsText) {
    auto c = canvas();
    c->font("Courier", 0, -30);
    c->clip(0, 79, 0, 40);  // image rows 19 … 59 only
    c->text(5, 30, "H");    // the capital would stand on image rows up to 28
    const Ink ink = inkOf(*kit::imageOf(*c));
    ASSERT_GT(ink.count, 0);
    EXPECT_EQ(ink.top, 19);
}

}  // namespace
