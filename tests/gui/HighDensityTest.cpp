// The canvas on a high-density screen: Qt's offscreen platform scaled by QT_SCALE_FACTOR (2 or 1.5; ctest runs
// this file at both, and without it the test takes 2). The canvas works in device pixels: its image is the
// device pixels the widget covers, shown 1:1, with resize events, pointer positions and mapping on that grid; a
// mark size and a font size in pixels are device-independent; the pixels per millimetre are the ratio times
// those of ratio 1, so text keeps its look and the clipboard picture its size in millimetres.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/Hardcopy.h"
#include "kit/canvas/ImageTarget.h"
#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "kit/gui/qt/Window.h"
#include "tests/support/handlerRecorder.h"
#include "tests/support/screenPixelsPerMm.h"
#include "tests/support/testApplication.h"
#include "tests/support/toQImage.h"

namespace {

const char* const description = R"(
main = DIALOG[TITLE="high density"](VBOX(screen))
screen = CANVAS[SIZE=160x100, RESIZE_CB=onResize, BUTTON_CB=onButton, MOTION_CB=onMotion]
)";

// The same canvas 5 device-independent pixels in from the window's edges.
const char* const descriptionInAMargin = R"(
main = DIALOG[TITLE="high density"](VBOX[MARGIN=5](screen))
screen = CANVAS[SIZE=160x100, RESIZE_CB=onResize, BUTTON_CB=onButton, MOTION_CB=onMotion]
)";

// What each ratio gives, worked out by hand: round(s × r) with halves up for the widget's edges (at (0, 0) in
// its window), the device pixel under a reported position, and the mark size round(7 × r) drawn by the box
// rule (columns x − s/2 … x + s/2).
struct Expected {
    double ratio;
    QSize canvas;        // 160 × 100
    QSize resized;       // 121 × 71
    QPoint pointer[3];   // under (67, 51), (10.7, 20.2), (0.4, 99.9)
    int boxMarkSide;     // mark size 7
    int starMarkPixels;  // a new canvas's star of size 10
    int outline[4];      // rect 10..40 × 10..40 under the window 0..50 × 0..50: columns, rows from the top
    // In a margin of 5: the device pixel of the window's point (71.5, 55.5), floor(71.5 r) and floor(55.5 r),
    // less the canvas's device origin round(5 r) with halves up.
    QPoint scenePointer;
};

const Expected expectations[] = {
    {2.0, {320, 200}, {242, 142}, {{134, 102}, {21, 40}, {0, 199}}, 15, 81, {64, 255, 40, 159}, {133, 101}},
    {1.5, {240, 150}, {182, 107}, {{100, 76}, {16, 30}, {0, 149}}, 11, 57, {48, 191, 30, 119}, {99, 75}},
};

const Expected& expected() {
    const double ratio = std::atof(qgetenv("QT_SCALE_FACTOR").constData());
    for (const Expected& e : expectations)
        if (e.ratio == ratio) return e;
    ADD_FAILURE() << "run with QT_SCALE_FACTOR 2 or 1.5";
    return expectations[0];
}

// The pixels alone, without the ratio an image is shown at.
QImage plain(const QImage& image) {
    QImage copy = image.convertToFormat(QImage::Format_RGB32).copy();
    copy.setDevicePixelRatio(1);
    return copy;
}

int countColor(const QImage& image, QRgb color, QRect* bounds = nullptr) {
    int count = 0;
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
    if (bounds) *bounds = box;
    return count;
}

class HighDensity : public ::testing::Test {
  protected:
    // Run by hand without a ratio, the test takes ctest's first one; the application object reads it when the
    // first test makes it.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    }

    void SetUp() override {
        openKit("HighDensityTest");
        recordHandlers();
        ASSERT_EQ(kit::loadText(layout(), "high-density.led"), "");
        kit::showCentered(kit::lookup("main"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kit::widgetOf(kit::lookup("main"))));
        widget = kit::canvasWidgetOf(kit::lookup("screen"));
        ASSERT_NE(widget, nullptr);
        canvas = kit::Canvas::onElement(kit::lookup("screen"));
        ASSERT_TRUE(canvas->activate());
        canvas->background(0xC0C0C0);
        canvas->clear();
        canvas->flush();
    }
    void TearDown() override {
        canvas.reset();
        kit::close();
    }

    virtual const char* layout() const { return description; }

    const Expected& e = expected();
    kit::CanvasWidget* widget = nullptr;
    std::unique_ptr<kit::Canvas> canvas;
};

TEST_F(HighDensity, TheCanvasHasTheDevicePixelsTheWidgetCovers) {
    EXPECT_EQ(widget->devicePixelRatioF(), e.ratio);
    EXPECT_EQ(widget->size(), QSize(160, 100));
    EXPECT_EQ(widget->image().size(), e.canvas);
    EXPECT_EQ(QSize(canvas->width(), canvas->height()), e.canvas);

    recorded.resizes.clear();
    widget->resize(121, 71);
    ASSERT_TRUE(QTest::qWaitFor([] { return !recorded.resizes.empty(); }, 5000)) << "no resize within 5 s";
    EXPECT_EQ(recorded.resizes.back(), e.resized);
    canvas->activate();
    EXPECT_EQ(QSize(canvas->width(), canvas->height()), e.resized);
}

TEST_F(HighDensity, PointerPositionsAreTheDevicePixelsUnderThem) {
    const QPointF at[] = {{67, 51}, {10.7, 20.2}, {0.4, 99.9}};
    for (int i = 0; i < 3; ++i) {
        recorded = HandlerCalls();
        QMouseEvent move(QEvent::MouseMove, at[i], widget->mapToGlobal(at[i]), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        ASSERT_EQ(recorded.buttons.size() + recorded.motions.size(), 1u) << i;
        ASSERT_EQ(recorded.motions.size(), 1u) << i;
        EXPECT_EQ(positionOf(recorded.motions[0]), e.pointer[i]) << "reported at " << at[i].x() << ", " << at[i].y();
    }
    // A press's device pixel converts to the world point of that pixel on the device grid.
    recorded = HandlerCalls();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(67, 51));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(67, 51));
    ASSERT_EQ(recorded.buttons.size() + recorded.motions.size(), 2u);
    ASSERT_EQ(recorded.buttons.size(), 2u);
    const QPoint pressed = positionOf(recorded.buttons[0]);
    EXPECT_EQ(pressed, e.pointer[0]);
    const int w = e.canvas.width(), h = e.canvas.height();
    canvas->viewport(0, w - 1, 0, h - 1);
    canvas->window({0, 50, 0, 50});
    double x = 0, y = 0;
    canvas->pixelToWorld(pressed.x(), canvas->flipY(pressed.y()), x, y);
    EXPECT_DOUBLE_EQ(x, 50.0 * e.pointer[0].x() / (w - 1));
    EXPECT_DOUBLE_EQ(y, 50.0 * (h - 1 - e.pointer[0].y()) / (h - 1));
}

class HighDensityInAMargin : public HighDensity {
  protected:
    const char* layout() const override { return descriptionInAMargin; }
};

// Qt's widgets get pointer positions rounded to whole device-independent pixels; the window's point (the
// scene position) keeps the fraction that the platform gave, which the device pixel comes from, as on X11.
// An event sent straight to the widget has the widget's own position there, which gives the pixel under it.
TEST_F(HighDensityInAMargin, PointerPositionsComeFromTheWindowsPoint) {
    ASSERT_EQ(widget->mapTo(widget->window(), QPoint(0, 0)), QPoint(5, 5));
    const struct {
        const char* what;
        QPointF scene;
        QPoint wanted;
    } cases[] = {
        {"half a pixel off the rounded position", {71.5, 55.5}, e.scenePointer},
        {"sent straight to the widget", {67, 51}, e.pointer[0]},
    };
    for (const auto& c : cases) {
        recorded = HandlerCalls();
        const QPointF local(67, 51);  // what Qt rounds the scene position of the first case to, less the margin
        QMouseEvent move(QEvent::MouseMove, local, c.scene, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        QMouseEvent press(QEvent::MouseButtonPress, local, c.scene, widget->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        ASSERT_EQ(recorded.motions.size(), 1u) << c.what;
        ASSERT_EQ(recorded.buttons.size(), 1u) << c.what;
        EXPECT_EQ(positionOf(recorded.motions[0]), c.wanted) << c.what;
        EXPECT_EQ(positionOf(recorded.buttons[0]), c.wanted) << c.what;
        QMouseEvent release(QEvent::MouseButtonRelease, local, c.scene, widget->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The picture is shown 1:1: the window's own rendering (grab) holds the image's device pixels, with an outline
// one device pixel wide where the mapping puts it.
TEST_F(HighDensity, OutlinesAreOneDevicePixelWideOnTheScreen) {
    const int w = e.canvas.width(), h = e.canvas.height();
    canvas->viewport(0, w - 1, 0, h - 1);
    canvas->window({0, 50, 0, 50});
    canvas->foreground(0x000080);
    canvas->rect(10, 40, 10, 40);
    canvas->flush();
    const QImage shown = plain(widget->grab().toImage());
    ASSERT_EQ(shown.size(), e.canvas);
    EXPECT_EQ(shown, plain(widget->image()));
    QRect bounds;
    const auto [left, right, top, bottom] = e.outline;
    EXPECT_EQ(countColor(shown, 0xFF000080u, &bounds), 2 * (right - left + 1) + 2 * (bottom - top - 1));
    EXPECT_EQ(bounds, QRect(QPoint(left, top), QPoint(right, bottom)));
    EXPECT_EQ(shown.pixel(left + 1, top + 1), 0xFFC0C0C0u);
}

TEST_F(HighDensity, MarkSizesAreDeviceIndependent) {
    canvas->markType(kit::MarkType::Box);
    canvas->markSize(7);
    canvas->foreground(0x800000);
    canvas->mark(50, 50);  // world units are device pixels on a new canvas
    QRect bounds;
    const int side = e.boxMarkSide;
    EXPECT_EQ(countColor(widget->image(), 0xFF800000u, &bounds), side * side);
    const int row = e.canvas.height() - 1 - 50;
    EXPECT_EQ(bounds, QRect(50 - side / 2, row - side / 2, side, side));
    EXPECT_EQ(canvas->state().markSize, 7);
}

// Text in points and in pixels comes out as at ratio 1 on a canvas of r times its pixels per millimetre: the
// same glyph pixels as an image canvas of that resolution with the size in device pixels.
TEST_F(HighDensity, TextKeepsItsSizeInPointsAndPixels) {
    const double ppm = e.ratio * screenPixelsPerMm(Qt::Horizontal);  // the screen's at ratio 1
    EXPECT_DOUBLE_EQ(canvas->pixelsPerMmX(), ppm);
    const int w = e.canvas.width(), h = e.canvas.height();
    const struct { int windowSize, imageSize; } sizes[] = {{8, 8}, {-10, -int(std::round(10 * e.ratio))}};
    for (const auto& size : sizes) {
        canvas->clear();
        canvas->foreground(0x000000);
        canvas->font("Courier", 0, size.windowSize);
        canvas->text(10, 20, "Help Hg");
        kit::Canvas reference(std::make_unique<kit::ImageTarget>(w, h, ppm));
        reference.activate();
        reference.background(0xC0C0C0);
        reference.clear();
        reference.font("Courier", 0, size.imageSize);
        reference.text(10, 20, "Help Hg");
        const QImage& drawn = widget->image();
        const QImage wanted = toQImage(*kit::imageOf(reference));
        EXPECT_GT(countColor(drawn, 0xFF000000u), 20) << size.windowSize;
        EXPECT_EQ(plain(drawn), plain(wanted)) << "font size " << size.windowSize;
    }
}

void drawStar(kit::Canvas* target) {
    target->foreground(0x008000);
    target->mark(25, 25);
}

// The clipboard picture holds the canvas's device pixels and keeps the size in millimetres that the canvas
// has at ratio 1; its marks (a new canvas's star of size 10) are device-independent too.
TEST_F(HighDensity, TheClipboardPictureKeepsItsSizeInMillimetres) {
    const int w = e.canvas.width(), h = e.canvas.height();
    canvas->viewport(0, w - 1, 0, h - 1);
    canvas->window({0, 50, 0, 50});
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    kit::hardcopy(canvas.get(), kit::HardcopyTarget::Clipboard, size, drawStar);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage png = QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(png.size(), e.canvas);
    EXPECT_EQ(countColor(png, 0xFF008000u), e.starMarkPixels);

    QXmlStreamReader svg(data->data("image/svg+xml"));
    while (!svg.atEnd() && !(svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"svg")) {
    }
    const QString width = svg.attributes().value("width").toString();
    ASSERT_TRUE(width.endsWith("mm")) << width.toStdString();
    // The canvas's 160 device-independent pixels at ratio 1's resolution, to a hundredth of a millimetre.
    EXPECT_NEAR(width.chopped(2).toDouble(), 160 / screenPixelsPerMm(Qt::Horizontal), 0.011);
}

}  // namespace
