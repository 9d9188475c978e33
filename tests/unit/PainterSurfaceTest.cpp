// The painter surface on an image: where the toolkit is exact (fills), the same pixels as the raster rules;
// strokes through pixel centres reach the same end pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "kit/canvas/qt/PainterSurface.h"
#include "kit/canvas/qt/conversions.h"
#include "tests/support/pixelSets.h"

namespace {

QImage paintImage(const std::function<void(kit::PainterSurface&)>& draw, int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        kit::PainterSurface surface(&painter);
        draw(surface);
    }
    return image;
}

PointSet paint(const std::function<void(kit::PainterSurface&)>& draw, int w = 40, int h = 30) {
    return nonWhite(paintImage(draw, w, h));
}

TEST(PainterSurface, BoxCoversItsCornerPixels) {
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.box(12, 9, 5, 4, {0xFF0000}); }), rectangle(5, 4, 12, 9));
}

TEST(PainterSurface, RectOutlineIsTheBoxBorder) {
    PointSet border = rectangle(5, 4, 12, 9);
    for (const Point& p : rectangle(6, 5, 11, 8)) border.erase(p);
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.rect(5, 4, 12, 9, {0x000080}); }), border);
}

TEST(PainterSurface, LineReachesBothEndsWithOnePixelPerColumn) {
    const PointSet drawn = paint([](kit::PainterSurface& s) { s.line(2, 3, 21, 10, {0x000000}); });
    EXPECT_EQ(drawn.count({2, 3}), 1u);
    EXPECT_EQ(drawn.count({21, 10}), 1u);
    EXPECT_EQ(drawn.size(), 20u);  // max(|dx|, |dy|) + 1
    std::set<int> columns;
    for (const Point& p : drawn) columns.insert(p.first);
    EXPECT_EQ(columns.size(), 20u);
}

TEST(PainterSurface, SinglePixelLineAndBoxMark) {
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.line(7, 7, 7, 7, {0}); }), rectangle(7, 7, 7, 7));
    EXPECT_EQ(paint([](kit::PainterSurface& s) { s.mark(20, 15, kit::MarkType::Box, 7, {0}); }),
              rectangle(17, 12, 23, 18));
}

TEST(PainterSurface, ClipCutsTheBox) {
    EXPECT_EQ(paint([](kit::PainterSurface& s) {
                  s.setClip(kit::toRect(QRect(8, 6, 10, 5)));
                  s.box(0, 0, 39, 29, {0x00FF00});
              }),
              rectangle(8, 6, 17, 10));
}

TEST(PainterSurface, XorBoxTwiceRestoresARasterImage) {
    EXPECT_TRUE(paint([](kit::PainterSurface& s) {
                    s.box(3, 3, 20, 20, {0x00FFFF, kit::WriteMode::Xor});
                    s.box(3, 3, 20, 20, {0x00FFFF, kit::WriteMode::Xor});
                }).empty());
}

// What the surface hands a vector device (a printed page, a clipboard picture): each shape in device units,
// with whether it is stroked with the pen or filled with the brush.
struct Shape {
    QPainterPath path;
    bool stroke;
};

class RecordingEngine final : public QPaintEngine {
  public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen_ = state.pen();
        if (state.state() & DirtyBrush) brush_ = state.brush();
    }
    void drawPath(const QPainterPath& path) override { record(path); }
    void drawEllipse(const QRectF& r) override {
        QPainterPath path;
        path.addEllipse(r);
        record(path);
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            shapes.push_back({path, true});
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            shapes.push_back({path, false});
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) polygon << points[i];
        path.addPolygon(polygon);
        if (mode != PolylineMode) path.closeSubpath();
        record(path, mode == PolylineMode);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    std::vector<Shape> shapes;

  private:
    void record(const QPainterPath& path, bool line = false) {
        if (brush_.style() != Qt::NoBrush && !line) shapes.push_back({path, false});
        if (pen_.style() != Qt::NoPen) shapes.push_back({path, true});
    }
    QPen pen_;
    QBrush brush_;
};

class RecordingDevice final : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 40;
            case PdmHeight:
                return 30;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 1;
        }
    }
};

std::vector<Shape> record(const std::function<void(kit::PainterSurface&)>& draw) {
    RecordingDevice device;
    {
        QPainter painter(&device);
        kit::PainterSurface surface(&painter);
        draw(surface);
    }
    return device.engine.shapes;
}

// The pixels that the recorded shapes cover by the surface's rules: a fill covers the pixels whose centres lie
// inside it; a stroke is a straight line between two pixel centres and covers the pixels of the raster line
// rule between them (for the 45° and axis-parallel lines of a mark, the pixels it runs through).
PointSet covered(const std::vector<Shape>& shapes) {
    PointSet s;
    for (const Shape& shape : shapes) {
        const QRectF bounds = shape.path.boundingRect();
        if (!shape.stroke) {
            for (int y = int(std::floor(bounds.top())); y <= int(std::ceil(bounds.bottom())); ++y)
                for (int x = int(std::floor(bounds.left())); x <= int(std::ceil(bounds.right())); ++x)
                    if (shape.path.contains(QPointF(x + 0.5, y + 0.5))) s.insert({x, y});
            continue;
        }
        EXPECT_EQ(shape.path.elementCount(), 2) << "a stroke other than a line";
        const QPointF a = shape.path.elementAt(0), b = shape.path.elementAt(1);
        const int x0 = int(std::floor(a.x())), y0 = int(std::floor(a.y()));
        const int x1 = int(std::floor(b.x())), y1 = int(std::floor(b.y()));
        EXPECT_EQ(QPointF(x0 + 0.5, y0 + 0.5), a) << "not through a pixel centre";
        EXPECT_EQ(QPointF(x1 + 0.5, y1 + 0.5), b) << "not through a pixel centre";
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        EXPECT_TRUE(n == 0 || (std::abs(x1 - x0) == n && (y1 == y0 || std::abs(y1 - y0) == n)) ||
                    (std::abs(y1 - y0) == n && x1 == x0))
            << "a line that is neither straight nor diagonal";
        for (int i = 0; i <= n; ++i) s.insert({x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0)});
    }
    return s;
}

// The star of the print and clipboard pictures: the plus and the cross of half size s / 2 about the point.
TEST(PainterSurface, StarMarkIsThePlusAndTheCross) {
    const std::pair<int, PointSet> cases[] = {
        {10, starMark(20, 15, 10)}, {7, starMark(20, 15, 7)}, {3, starMark(20, 15, 3)}, {1, rectangle(20, 15, 20, 15)}};
    for (const auto& [size, expected] : cases) {
        const std::vector<Shape> shapes =
            record([size = size](kit::PainterSurface& s) { s.mark(20, 15, kit::MarkType::Star, size, {0x800000}); });
        EXPECT_EQ(covered(shapes), expected) << "size " << size;
        // Each pixel once, so that XOR on a raster device takes the star away again.
        std::size_t pixels = 0;
        for (const Shape& shape : shapes) pixels += covered({shape}).size();
        EXPECT_EQ(pixels, expected.size()) << "size " << size;
    }
}

double ellipseValue(double dx, double dy, double rx, double ry) {
    return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry);
}

// Directions counter-clockwise from +x with rows counting upwards, in degrees 0 … 360.
double angleOf(double dx, double up) {
    const double a = std::atan2(up, dx) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

double degreesApart(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

struct EllipseCase {
    double rx, ry, a1, a2;
    std::function<bool(double)> in;  // the angles of the range, for directions clearly inside or outside it
    const char* name;
};

bool everyAngle(double) {
    return true;
}

const EllipseCase ellipseCases[] = {
    {5, 5, 0, 360, everyAngle, "circle"},
    {8, 3, 0, 360, everyAngle, "wide"},
    {2.5, 6.5, 0, 360, everyAngle, "tall with half radii"},
    {6, 6, 0, 90, [](double a) { return a <= 90; }, "first quadrant"},
    {6, 4, 90, 180, [](double a) { return a >= 90 && a <= 180; }, "second quadrant"},
    {6, 6, -90, 0, [](double a) { return a >= 270; }, "fourth quadrant from a negative angle"},
    {6, 6, 90, 0, [](double a) { return a <= 0 || a >= 90; }, "from 90 round to 0"},
    {6, 6, 300, 420, [](double a) { return a >= 300 || a <= 60; }, "across 0, a turn later"},
    {5, 5, -30, 400, everyAngle, "more than a full turn"},
};

// A filled sector covers the pixels whose centres lie in the ellipse of semi-axes rx, ry about the centre of
// the centre pixel and within the angles; centres within a hundredth of the edge or of a bounding ray are
// the toolkit's to decide.
TEST(PainterSurface, SectorCoversTheEllipseWithinItsAngles) {
    for (const EllipseCase& c : ellipseCases) {
        const std::vector<Shape> shapes =
            record([&c](kit::PainterSurface& s) { s.sector(20, 15, c.rx, c.ry, c.a1, c.a2, {0x0000FF}); });
        ASSERT_EQ(shapes.size(), 1u) << c.name;
        EXPECT_FALSE(shapes[0].stroke) << c.name;
        const PointSet drawn = covered(shapes);
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                const double edge = std::sqrt(ellipseValue(dx, dy, c.rx, c.ry));
                const double a = angleOf(dx, -dy);
                const bool nearRay = c.a2 - c.a1 < 360 && (degreesApart(a, c.a1) < 1 || degreesApart(a, c.a2) < 1);
                if (std::abs(edge - 1) < 0.01 || nearRay || (dx == 0 && dy == 0)) continue;
                const bool expected = edge < 1 && c.in(a);
                EXPECT_EQ(drawn.count({20 + dx, 15 + dy}), expected ? 1u : 0u) << c.name << " at " << dx << "," << dy;
            }
    }
}

// An arc is a stroke of one pixel along the ellipse half a pixel inside the sector's, so that it covers the
// sector's rim; it runs from a1 to a2.
TEST(PainterSurface, ArcRunsHalfAPixelInsideTheSectorsEdge) {
    for (const EllipseCase& c : ellipseCases) {
        const std::vector<Shape> shapes =
            record([&c](kit::PainterSurface& s) { s.arc(20, 15, c.rx, c.ry, c.a1, c.a2, {0xFF0000}); });
        ASSERT_EQ(shapes.size(), 1u) << c.name;
        EXPECT_TRUE(shapes[0].stroke) << c.name;
        const QPainterPath& path = shapes[0].path;
        double first = -1, last = -1;
        for (int i = 0; i <= 200; ++i) {
            const QPointF p = path.pointAtPercent(i / 200.0);
            const double dx = p.x() - 20.5, up = 15.5 - p.y();
            EXPECT_NEAR(ellipseValue(dx, up, c.rx - 0.5, c.ry - 0.5), 1, 2e-3) << c.name << " at " << i;
            const double a = angleOf(dx, up);
            if (i == 0) first = a;
            last = a;
            if (!(std::abs(a - c.a1) < 0.5 || std::abs(a - std::fmod(c.a2 + 720, 360)) < 0.5)) {
                EXPECT_TRUE(c.in(a)) << c.name << ": angle " << a;
            }
        }
        if (c.a2 - c.a1 >= 360) continue;
        // An ellipse's angle of a point is not its parameter's, but both agree on the axes that these ranges
        // start and end on.
        EXPECT_NEAR(std::fmod(first + 360 - std::fmod(c.a1 + 720, 360), 360), 0, 0.5) << c.name;
        EXPECT_NEAR(std::fmod(last + 360 - std::fmod(c.a2 + 720, 360) + 180, 360) - 180, 0, 0.5) << c.name;
    }
}

}  // namespace
