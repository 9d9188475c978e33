#include "kit/canvas/win32/GdiSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/canvas/win32/Fonts.h"
#include "kit/gui/win32/wideText.h"

namespace kit {

namespace {

using i64 = std::int64_t;

// GDI keeps coordinates in 27 bits; farther points are pulled in to this bound, far off any page or picture.
constexpr i64 GDI_REACH = i64(1) << 26;
constexpr double PI = 3.14159265358979323846;

int within(i64 v) {
    return int(std::clamp(v, -GDI_REACH, GDI_REACH));
}

COLORREF gdiColor(Color c) {
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The part of a full turn from a1 to a2 degrees, counter-clockwise: as the raster surface measures it.
double spanOf(double a1, double a2) {
    double span = std::fmod(a2 - a1, 360.0);
    return span < 0 ? span + 360.0 : span;
}

bool inRange(double angle, double a1, double span) {
    double t = std::fmod(angle - a1, 360.0);
    if (t < 0) t += 360.0;
    return t <= span + 1e-9 || t >= 360.0 - 1e-9;
}

}  // namespace

GdiSurface::GdiSurface(HDC dc, int width, int height) : dc_(dc), saved_(SaveDC(dc)), width_(width), height_(height) {
    // Pies and arcs run from the first angle to the second counter-clockwise as seen, as the canvas's do.
    SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
}

// Restoring the state selects the context's own pen, brush and font again, so the surface's can go.
GdiSurface::~GdiSurface() {
    if (saved_) RestoreDC(dc_, saved_);
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
    if (font_) DeleteObject(font_);
}

void GdiSurface::setClip(const Rect& clip) {
    if (clipping_ && clip.left == clip_.left && clip.top == clip_.top && clip.right == clip_.right &&
        clip.bottom == clip_.bottom)
        return;
    clip_ = clip;
    clipping_ = true;
    clipApplied_ = false;
}

void GdiSurface::applyClip() {
    if (clipApplied_) return;
    SelectClipRgn(dc_, nullptr);
    // The clip's bounds are pixels, both included; GDI's right and bottom edges are not.
    if (clipping_)
        IntersectClipRect(dc_, within(clip_.left), within(clip_.top), within(i64(clip_.right) + 1),
                          within(i64(clip_.bottom) + 1));
    clipApplied_ = true;
}

void GdiSurface::use(Color color, bool filled, bool outlined) {
    if (outlined && (!pen_ || penColor_ != color)) {
        HPEN pen = CreatePen(PS_SOLID, 1, gdiColor(color));
        SelectObject(dc_, pen);
        if (pen_) DeleteObject(pen_);
        pen_ = pen;
        penColor_ = color;
    } else {
        SelectObject(dc_, outlined ? HGDIOBJ(pen_) : GetStockObject(NULL_PEN));
    }
    if (filled && (!brush_ || brushColor_ != color)) {
        HBRUSH brush = CreateSolidBrush(gdiColor(color));
        SelectObject(dc_, brush);
        if (brush_) DeleteObject(brush_);
        brush_ = brush;
        brushColor_ = color;
    } else {
        SelectObject(dc_, filled ? HGDIOBJ(brush_) : GetStockObject(NULL_BRUSH));
    }
}

void GdiSurface::fill(Color color) {
    SelectClipRgn(dc_, nullptr);
    clipApplied_ = false;
    use(color, true, false);
    fillSquare(0, 0, width_, height_);
}

// A box is filled without an outline: GDI fills the pixels whose centres lie inside a polygon, so the square
// from a box's first pixel's corner to past its last pixel's covers exactly its pixels, a single one too.
void GdiSurface::box(int x0, int y0, int x1, int y1, Ink ink) {
    applyClip();
    use(ink.color, true, false);
    fillSquare(within(std::min(x0, x1)), within(std::min(y0, y1)), within(i64(std::max(x0, x1)) + 1),
               within(i64(std::max(y0, y1)) + 1));
}

void GdiSurface::fillSquare(int left, int top, int right, int bottom) {
    const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    Polygon(dc_, corners, 4);
}

void GdiSurface::rect(int x0, int y0, int x1, int y1, Ink ink) {
    if (x0 == x1 || y0 == y1) {
        box(x0, y0, x1, y1, ink);
        return;
    }
    applyClip();
    use(ink.color, false, true);
    Rectangle(dc_, within(std::min(x0, x1)), within(std::min(y0, y1)), within(i64(std::max(x0, x1)) + 1),
              within(i64(std::max(y0, y1)) + 1));
}

void GdiSurface::line(int x0, int y0, int x1, int y1, Ink ink) {
    if (x0 == x1 || y0 == y1) {
        box(x0, y0, x1, y1, ink);
        return;
    }
    applyClip();
    use(ink.color, false, true);
    MoveToEx(dc_, within(x0), within(y0), nullptr);
    LineTo(dc_, within(x1), within(y1));
    box(x1, y1, x1, y1, ink);  // GDI ends a line before its last pixel
}

void GdiSurface::sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    ellipse(cx, cy, rx, ry, a1, a2, true, ink.color);
}

void GdiSurface::arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    ellipse(cx, cy, rx, ry, a1, a2, false, ink.color);
}

// The raster's disc covers the pixels whose centres lie within r of its centre pixel's, so its edge runs about
// r + ½ out; GDI's ellipse in a box of 2k + 1 pixels has its edge k + ½ out. With k the nearest whole r they
// cover the same pixels to within one, and GDI's outline is the raster's rim.
void GdiSurface::ellipse(int cx, int cy, double rx, double ry, double a1, double a2, bool filled, Color color) {
    if (!(rx >= 0) || !(ry >= 0)) return;
    const i64 kx = std::llround(std::min(rx, double(GDI_REACH)));
    const i64 ky = std::llround(std::min(ry, double(GDI_REACH)));
    const bool full = a2 - a1 >= 360.0;
    const double span = spanOf(a1, a2);
    const Ink ink{color, WriteMode::Replace};
    if (kx == 0 || ky == 0) {
        // A segment along one axis: the halves whose direction lies in the range, and the centre.
        box(cx, cy, cx, cy, ink);
        const bool across = ky == 0;
        const i64 k = across ? kx : ky;
        if (k == 0) return;
        const double ahead = across ? 0.0 : 90.0;
        for (const double angle : {ahead, ahead + 180.0}) {
            if (!full && !inRange(angle, a1, span)) continue;
            const int sign = angle == ahead ? 1 : -1;
            if (across)
                box(within(cx + sign), cy, within(cx + sign * k), cy, ink);
            else
                box(cx, within(cy - sign), cx, within(cy - sign * k), ink);
        }
        return;
    }
    const int left = within(cx - kx);
    const int top = within(cy - ky);
    const int right = within(cx + kx + 1);
    const int bottom = within(cy + ky + 1);
    applyClip();
    use(color, filled, true);
    if (full) {
        Ellipse(dc_, left, top, right, bottom);
        return;
    }
    const double r1 = a1 * PI / 180.0;
    if (span == 0.0) {  // one direction only: the ray from the centre to the rim, or the rim's one pixel
        const int ex = within(cx + std::llround(double(kx) * std::cos(r1)));
        const int ey = within(cy - std::llround(double(ky) * std::sin(r1)));
        if (filled)
            line(cx, cy, ex, ey, ink);
        else
            box(ex, ey, ex, ey, ink);
        return;
    }
    // GDI stops an arc short of its ends, where the raster's rim takes the pixels on both ending radii: each
    // end of an arc is moved out by about a pixel of the rim.
    const double widen = filled ? 0.0 : std::atan(1.0 / double(std::max(kx, ky) + 1));
    if (span * PI / 180.0 + 2 * widen >= 2 * PI) {
        Ellipse(dc_, left, top, right, bottom);
        return;
    }
    // The radials only give directions; far out, their rounding turns them by a fraction of a degree.
    const double reach = std::min(double(std::max(kx, ky)) * 4.0 + 64.0, double(GDI_REACH));
    const double r2 = (a1 + span) * PI / 180.0 + widen;
    const int x1 = within(std::llround(cx + 0.5 + reach * std::cos(r1 - widen)));
    const int y1 = within(std::llround(cy + 0.5 - reach * std::sin(r1 - widen)));
    const int x2 = within(std::llround(cx + 0.5 + reach * std::cos(r2)));
    const int y2 = within(std::llround(cy + 0.5 - reach * std::sin(r2)));
    if (filled)
        Pie(dc_, left, top, right, bottom, x1, y1, x2, y2);
    else
        Arc(dc_, left, top, right, bottom, x1, y1, x2, y2);
}

void GdiSurface::mark(int x, int y, MarkType type, int size, Ink ink) {
    if (size < 0) return;
    const int h = std::min(size, FAR_PIXEL) / 2;
    if (type == MarkType::Box) {
        box(x - h, y - h, x + h, y + h, ink);
        return;
    }
    box(x - h, y, x + h, y, ink);
    if (h == 0) return;
    box(x, y - h, x, y + h, ink);
    for (const int dx : {-1, 1}) {
        for (const int dy : {-1, 1}) {
            if (h == 1)
                box(x + dx, y + dy, x + dx, y + dy, ink);
            else
                line(x + dx, y + dy, x + dx * h, y + dy * h, ink);
        }
    }
}

void GdiSurface::text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) {
    if (text.empty()) return;
    HFONT made = gdiFont(font, pixelHeight);
    if (!made) return;
    applyClip();
    SelectObject(dc_, made);
    if (font_) DeleteObject(font_);
    font_ = made;
    SetTextColor(dc_, gdiColor(ink.color));
    const std::wstring wide = wideText(text);
    TextOutW(dc_, within(x), within(y), wide.data(), int(wide.size()));
}

}  // namespace kit
