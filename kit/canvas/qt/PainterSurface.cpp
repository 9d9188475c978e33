/*
 * Maps the canvas primitives onto QPainter calls so that they cover the same pixels as the raster
 * surface. Every primitive goes through use, which resets composition mode, antialiasing, clip and
 * pen or brush from the ink. No painter state set by one call therefore leaks into the next,
 * including fill's own. Fills are integer rectangles of whole pixels; strokes run through pixel
 * centres. Axis-aligned lines and rects, and the straight arms of star marks, are drawn as fills.
 */
#include "kit/canvas/qt/PainterSurface.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

#include "kit/canvas/qt/Fonts.h"
#include "kit/canvas/qt/conversions.h"

namespace kit {

namespace {

QColor qtColor(Color c) {
    // Only the low 24 bits are taken, as RGB, and alpha is forced opaque: 0x12FF8000 becomes
    // opaque FF8000.
    return QColor::fromRgb(0xFF000000u | (c & 0xFFFFFFu));
}

QPointF centreOf(int x, int y) {
    return QPointF(x + 0.5, y + 0.5);
}

constexpr double MAX_RADIUS = 1e9;  // beyond this the painter's fixed-point arithmetic gives up

// The painter's start angle and span, in sixteenths of a degree, for the angles a1 to a2; false for a
// full turn or more, which the painter draws as a whole ellipse.
bool painterAngles(double a1, double a2, int& start, int& span) {
    // Spans always come out in [0, 360) counter-clockwise. For a1 = 30 and a2 = −60 the turn is
    // −90 + 360 = 270, giving start 480 and span 4320.
    if (a2 - a1 >= 360.0) return false;
    double turn = std::fmod(a2 - a1, 360.0);
    if (turn < 0) turn += 360.0;
    start = int(std::lround(std::fmod(a1, 360.0) * 16));
    span = int(std::lround(turn * 16));
    return true;
}

}  // namespace

void PainterSurface::setClip(const Rect& clip) {
    clip_ = toQRect(clip);
    clipping_ = true;
}

void PainterSurface::use(Ink ink, bool stroke) {
    const bool xor_ = ink.mode == WriteMode::Xor && painter_->paintEngine() &&
                      painter_->paintEngine()->type() == QPaintEngine::Raster;
    painter_->setCompositionMode(xor_ ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // Clipping is switched off explicitly when no clip is set, because fill also turns it off and
    // use must leave a known state.
    if (clipping_)
        painter_->setClipRect(clip_);
    else
        painter_->setClipping(false);
    if (stroke) {
        QPen pen(qtColor(ink.color), 1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::SquareCap);
        painter_->setPen(pen);
        painter_->setBrush(Qt::NoBrush);
    } else {
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(qtColor(ink.color));
    }
}

void PainterSurface::fillPixels(int x0, int y0, int x1, int y1) {
    // A QRect built from two corners includes both, so (3, 5) to (1, 2) covers columns 1–3 and
    // rows 2–5.
    const QRect r(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)));
    painter_->fillRect(r, painter_->brush());
}

void PainterSurface::fill(Color color) {
    // fill ignores the clip and the write mode and covers the whole device. The next primitive's
    // call to use restores both.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setClipping(false);
    const QPaintDevice* device = painter_->device();
    painter_->fillRect(QRect(0, 0, device->width(), device->height()), qtColor(color));
}

void PainterSurface::box(int x0, int y0, int x1, int y1, Ink ink) {
    use(ink, false);
    fillPixels(x0, y0, x1, y1);
}

void PainterSurface::rect(int x0, int y0, int x1, int y1, Ink ink) {
    // A rect with no width or no height is a single row or column, which a fill covers exactly.
    if (x0 == x1 || y0 == y1) {
        box(x0, y0, x1, y1, ink);
        return;
    }
    use(ink, true);
    painter_->drawRect(
        QRectF(centreOf(std::min(x0, x1), std::min(y0, y1)), centreOf(std::max(x0, x1), std::max(y0, y1))));
}

void PainterSurface::line(int x0, int y0, int x1, int y1, Ink ink) {
    if (x0 == x1 || y0 == y1) {  // exact as a fill, and a single pixel would vanish as a stroke
        box(x0, y0, x1, y1, ink);
        return;
    }
    use(ink, true);
    painter_->drawLine(centreOf(x0, y0), centreOf(x1, y1));
}

void PainterSurface::sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    // The negated tests also reject NaN radii, which draw nothing.
    if (!(rx >= 0) || !(ry >= 0)) return;
    rx = std::min(rx, MAX_RADIUS);
    ry = std::min(ry, MAX_RADIUS);
    use(ink, false);
    const QPointF c = centreOf(cx, cy);
    const QRectF bounds(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    int start, span;
    if (painterAngles(a1, a2, start, span))
        painter_->drawPie(bounds, start, span);
    else
        painter_->drawEllipse(bounds);
}

// The stroke runs half a pixel inside the ellipse, so that it covers the disc's rim as on the raster.
void PainterSurface::arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    if (!(rx >= 0) || !(ry >= 0)) return;
    // The clamp keeps small radii from going negative: rx 0.3 becomes 0.
    rx = std::clamp(rx - 0.5, 0.0, MAX_RADIUS);
    ry = std::clamp(ry - 0.5, 0.0, MAX_RADIUS);
    use(ink, true);
    const QPointF c = centreOf(cx, cy);
    const QRectF bounds(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    int start, span;
    if (painterAngles(a1, a2, start, span))
        painter_->drawArc(bounds, start, span);
    else
        painter_->drawEllipse(bounds);
}

void PainterSurface::mark(int x, int y, MarkType type, int size, Ink ink) {
    if (size < 0) return;
    // The half-size is capped at FAR_PIXEL / 2. Size 7 gives h = 3, a mark 7 pixels across.
    const int h = std::min(size, FAR_PIXEL) / 2;
    if (type == MarkType::Box) {
        box(x - h, y - h, x + h, y + h, ink);
        return;
    }
    // Each pixel once, as on the raster, so that a star drawn twice in XOR goes away.
    box(x - h, y, x + h, y, ink);
    if (h == 0) return;
    // The vertical arms skip the centre row, which the horizontal bar already covered.
    box(x, y - h, x, y - 1, ink);
    box(x, y + 1, x, y + h, ink);
    use(ink, true);
    for (const int dx : {-1, 1}) {
        for (const int dy : {-1, 1}) {
            // With h == 1 each diagonal is a single pixel, filled as a 1×1 rectangle in the pen's
            // colour under the current composition mode.
            if (h == 1)
                painter_->fillRect(QRect(x + dx, y + dy, 1, 1), painter_->pen().color());
            else
                painter_->drawLine(centreOf(x + dx, y + dy), centreOf(x + dx * h, y + dy * h));
        }
    }
}

void PainterSurface::text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) {
    if (text.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;  // no fonts
    // Unlike drawGlyphs, a new toolkit font is made on every call. drawText puts the baseline's
    // left end at (x, y).
    use(ink, true);
    painter_->setFont(qtFont(font, pixelHeight));
    painter_->drawText(QPoint(x, y), QString::fromStdString(text));
}

}  // namespace kit
