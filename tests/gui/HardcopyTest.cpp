// Copies of a canvas's view on the clipboard and the printer, through the kit's hardcopy operation on Qt's
// offscreen platform (its screen: 800 pixels across 203.2 mm).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/Hardcopy.h"
#include "tests/support/screenPixelsPerMm.h"
#include "tests/support/testApplication.h"

namespace {

constexpr kit::Color boxColor = 0x123456;
constexpr QRgb opaqueBox = 0xFF123456u;

// What the draw callback was given, as it was given.
struct Seen {
    int calls = 0;
    kit::Canvas* canvas = nullptr;
    kit::DrawState state;
    kit::WorldWindow window;
    kit::Viewport viewport, clip;
    int width = 0, height = 0;
};
Seen seen;

struct WorldBox {
    double xmin, xmax, ymin, ymax;
};
WorldBox drawnBox;

void drawBox(kit::Canvas* target) {
    seen.calls++;
    seen.canvas = target;
    seen.state = target->state();
    seen.window = target->window();
    seen.viewport = target->viewport();
    seen.clip = target->clipArea();
    seen.width = target->width();
    seen.height = target->height();
    target->foreground(boxColor);
    target->box(drawnBox.xmin, drawnBox.xmax, drawnBox.ymin, drawnBox.ymax);
}

struct SvgRoot {
    QString viewBox, width, height;
    int textElements = 0;
};

SvgRoot readSvg(const QByteArray& svg) {
    SvgRoot root;
    QXmlStreamReader xml(svg);
    bool first = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (first) {
            EXPECT_EQ(xml.name(), QLatin1String("svg"));
            root.viewBox = xml.attributes().value("viewBox").toString();
            root.width = xml.attributes().value("width").toString();
            root.height = xml.attributes().value("height").toString();
            first = false;
        }
        if (xml.name() == QLatin1String("text")) root.textElements++;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return root;
}

// A length written as "<number>mm"; NaN otherwise.
double millimetres(const QString& length) {
    if (!length.endsWith(QLatin1String("mm"))) return std::nan("");
    bool ok = false;
    const double v = length.chopped(2).toDouble(&ok);
    return ok ? v : std::nan("");
}

QImage renderSvg(const QByteArray& svg, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

int opaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

class HardcopyTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ensureGuiApplication("HardcopyTest"); }

    void SetUp() override {
        seen = Seen();
        drawnBox = {10, 20, 10, 20};
        // 640 × 480 with the world 0..64 × 0..48: ten pixels a unit on the screen, and a state of its own
        // that the copy must neither take nor change.
        source = kit::Canvas::onImage(640, 480);
        source->window({0, 64, 0, 48});
        source->viewport(0, 639, 0, 479);
        source->clip(5, 600, 7, 400);
        source->foreground(0xABCDEF);
        source->background(0xC0C0C0);
        source->markType(kit::MarkType::Box);
        source->markSize(7);
        source->font("Courier", 0, 8);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    }

    void expectSourceUntouched() {
        const kit::WorldWindow w = source->window();
        EXPECT_EQ(w.xmin, 0);
        EXPECT_EQ(w.xmax, 64);
        EXPECT_EQ(w.ymin, 0);
        EXPECT_EQ(w.ymax, 48);
        const kit::Viewport v = source->viewport();
        EXPECT_EQ((std::array<int, 4>{v.xmin, v.xmax, v.ymin, v.ymax}), (std::array<int, 4>{0, 639, 0, 479}));
        const kit::Viewport c = source->clipArea();
        EXPECT_EQ((std::array<int, 4>{c.xmin, c.xmax, c.ymin, c.ymax}), (std::array<int, 4>{5, 600, 7, 400}));
        EXPECT_EQ(source->foreground(), 0xABCDEFu);
        EXPECT_EQ(source->state().background, 0xC0C0C0u);
        EXPECT_EQ(source->state().markType, kit::MarkType::Box);
        EXPECT_EQ(source->state().markSize, 7);
        EXPECT_EQ(source->state().font.face, "Courier");
    }

    const QMimeData* clipboard() const { return QGuiApplication::clipboard()->mimeData(); }

    std::unique_ptr<kit::Canvas> source;
};

// The only test here that asks for a printer, so no scheduler has been asked before it names a dead one.
TEST_F(HardcopyTest, NoPrinterMeansNothingHappens) {
    ASSERT_EQ(setenv("CUPS_SERVER", "/nonexistent/kelvo-test/cups.sock", 1), 0);
    kit::hardcopy(source.get(), kit::HardcopyTarget::Printer, "kelvo.prn", drawBox);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    expectSourceUntouched();
}

TEST_F(HardcopyTest, ClipboardHoldsTheViewAsSvgAndPng) {
    kit::hardcopy(source.get(), kit::HardcopyTarget::Clipboard, "640x480", drawBox);

    ASSERT_EQ(seen.calls, 1);
    EXPECT_NE(seen.canvas, source.get());
    // A new canvas: star marks of size 10, replace mode, black on white; the source's window as it is; the
    // viewport 0..640 × 0..480 (the source's own proportions), and the clip area the same rectangle.
    EXPECT_EQ(seen.state.markType, kit::MarkType::Star);
    EXPECT_EQ(seen.state.markSize, 10);
    EXPECT_EQ(seen.state.writeMode, kit::WriteMode::Replace);
    EXPECT_EQ(seen.state.foreground, 0x000000u);
    EXPECT_EQ(seen.state.background, 0xFFFFFFu);
    EXPECT_EQ(seen.state.font.face, "Helvetica");
    EXPECT_EQ(seen.window.xmax, 64);
    EXPECT_EQ(seen.window.ymax, 48);
    EXPECT_EQ((std::array<int, 4>{seen.viewport.xmin, seen.viewport.xmax, seen.viewport.ymin, seen.viewport.ymax}),
              (std::array<int, 4>{0, 640, 0, 480}));
    EXPECT_EQ((std::array<int, 4>{seen.clip.xmin, seen.clip.xmax, seen.clip.ymin, seen.clip.ymax}),
              (std::array<int, 4>{0, 640, 0, 480}));
    EXPECT_EQ(seen.width, 640);
    EXPECT_EQ(seen.height, 480);
    expectSourceUntouched();

    // The two pictures' own bytes and nothing else: no image data, which a platform would encode anew for
    // every image type asked for.
    const QMimeData* data = clipboard();
    ASSERT_EQ(data->formats(), QStringList({"image/svg+xml", "image/png"}));

    // The picture's physical size is the one the canvas has on the screen, to a hundredth of a millimetre.
    const QByteArray svg = data->data("image/svg+xml");
    const SvgRoot root = readSvg(svg);
    EXPECT_EQ(root.viewBox, QStringLiteral("0 0 640 480"));
    EXPECT_NEAR(millimetres(root.width), std::trunc(640 * 100 / screenPixelsPerMm(Qt::Horizontal)) / 100, 1e-9);
    EXPECT_NEAR(millimetres(root.height), std::trunc(480 * 100 / screenPixelsPerMm(Qt::Vertical)) / 100, 1e-9);
    EXPECT_EQ(root.textElements, 0);

    // The box 10..20 × 10..20 at ten pixels a unit: columns 100..200, canvas rows 100..200, which are
    // image rows 479 − 200 = 279 … 479 − 100 = 379. Nothing else is drawn, and nothing under it.
    const QImage png = QImage::fromData(data->data("image/png"), "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(640, 480));
    EXPECT_EQ(png.pixel(150, 329), opaqueBox);
    EXPECT_EQ(png.pixel(100, 379), opaqueBox);
    EXPECT_EQ(png.pixel(200, 279), opaqueBox);
    EXPECT_EQ(qAlpha(png.pixel(99, 329)), 0);
    EXPECT_EQ(qAlpha(png.pixel(201, 329)), 0);
    EXPECT_EQ(qAlpha(png.pixel(150, 278)), 0);
    EXPECT_EQ(qAlpha(png.pixel(150, 380)), 0);
    EXPECT_EQ(opaquePixels(png), 101 * 101);

    // The vector picture shows the same box; its edges are left out, where a renderer may blend.
    const QImage drawn = renderSvg(svg, 640, 480);
    EXPECT_EQ(drawn.pixel(150, 329), opaqueBox);
    EXPECT_EQ(drawn.pixel(102, 377), opaqueBox);
    EXPECT_EQ(drawn.pixel(198, 281), opaqueBox);
    EXPECT_EQ(qAlpha(drawn.pixel(96, 329)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(205, 329)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(10, 10)), 0);
}

// A target of other proportions than the source: the view is centred with the source's proportions and
// everything is cut to it.
TEST_F(HardcopyTest, ViewportKeepsTheSourceProportionsAndClips) {
    drawnBox = {-10, 74, -10, 58};  // beyond the window on every side
    kit::hardcopy(source.get(), kit::HardcopyTarget::Clipboard, "800x300", drawBox);
    ASSERT_EQ(seen.calls, 1);
    // r = 0.75 is not below 300 / 800: t = trunc(300 / 0.75 / 2) = 200 about cx = 400.
    EXPECT_EQ((std::array<int, 4>{seen.viewport.xmin, seen.viewport.xmax, seen.viewport.ymin, seen.viewport.ymax}),
              (std::array<int, 4>{200, 600, 0, 300}));

    // Clip 200..600 across (the upper bound included) and all 300 rows.
    const QImage png = QImage::fromData(clipboard()->data("image/png"), "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(800, 300));
    EXPECT_EQ(png.pixel(200, 0), opaqueBox);
    EXPECT_EQ(png.pixel(600, 299), opaqueBox);
    EXPECT_EQ(qAlpha(png.pixel(199, 150)), 0);
    EXPECT_EQ(qAlpha(png.pixel(601, 150)), 0);
    EXPECT_EQ(opaquePixels(png), 401 * 300);

    // Qt 6.4's SVG generator drops clip areas, so the vector picture is cut only by its own frame; what lies
    // inside the viewport is there.
    const QImage drawn = renderSvg(clipboard()->data("image/svg+xml"), 800, 300);
    EXPECT_EQ(drawn.pixel(400, 150), opaqueBox);
    EXPECT_EQ(drawn.pixel(202, 2), opaqueBox);
    EXPECT_EQ(drawn.pixel(598, 297), opaqueBox);
    expectSourceUntouched();
}

// The clipboard is still replaced, by an empty picture, when the source cannot be drawn from.
TEST_F(HardcopyTest, SourceWithoutPixelsGivesAnEmptyPicture) {
    auto empty = kit::Canvas::onImage(0, 0);
    kit::hardcopy(empty.get(), kit::HardcopyTarget::Clipboard, "64x48", drawBox);
    EXPECT_EQ(seen.calls, 0);
    const QMimeData* data = clipboard();
    EXPECT_FALSE(data->hasText());
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    ASSERT_EQ(png.size(), QSize(64, 48));
    EXPECT_EQ(opaquePixels(png), 0);
}

TEST_F(HardcopyTest, BadSizesMakeNoPicture) {
    const char* sizes[] = {
        "0x480",       "640x0",     "0x0",       "",          "640",
        "640X480",     "640x480x2", " 640x480",  "640x480 ",  "+640x480",
        "-640x480",    "640x-480",  "x480",      "640x",      "64 0x480",
        "640,480",     "0x10x480",  "40000x480", "640x40000", "99999999999999x480",
        "20000x20000",
    };
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        seen = Seen();
        kit::hardcopy(source.get(), kit::HardcopyTarget::Clipboard, size, drawBox);
        EXPECT_EQ(seen.calls, 0);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        EXPECT_FALSE(clipboard()->hasFormat("image/svg+xml"));
    }
    expectSourceUntouched();
}

}  // namespace
