#include "kit/canvas/RasterSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "kit/canvas/glyphs.h"

namespace kit {

namespace {

using Pixel = std::uint32_t;
using i64 = std::int64_t;

struct Put {
    Pixel value;
    void operator()(Pixel& p) const { p = value; }
};

struct Flip {
    Pixel value;
    void operator()(Pixel& p) const { p ^= value; }
};

// Calls draw with the pixel operation of the ink, so that every loop is compiled once per write mode and no
// pixel asks which mode it is in. XOR leaves the image's 0xFF000000 bits alone.
template <class Draw>
void withOp(Ink ink, Draw&& draw) {
    if (ink.mode == WriteMode::Xor)
        draw(Flip{ink.color & 0xFFFFFFu});
    else
        draw(Put{0xFF000000u | (ink.color & 0xFFFFFFu)});
}

// n pixels of one value. std::fill_n and a plain loop become one unaligned 16-byte store a step, which fills a
// canvas at half the speed of the toolkit's own fill (measured at 640 × 480 and 1920 × 1080); aligned stores,
// four a step, keep up with it.
void fillRun(Pixel* p, i64 n, Pixel value) {
#if defined(__SSE2__) || defined(_M_X64)
    for (; n > 0 && (reinterpret_cast<std::uintptr_t>(p) & 15) != 0; --n) *p++ = value;
    const __m128i v = _mm_set1_epi32(int(value));
    for (; n >= 16; n -= 16, p += 16) {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 4), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 8), v);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
#endif
    for (; n > 0; --n) *p++ = value;
}

template <class Op>
inline void run(Pixel* p, i64 n, Op op) {
    for (i64 i = 0; i < n; ++i) op(p[i]);
}

i64 floorDiv(i64 a, i64 b) {  // b > 0
    const i64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

i64 ceilDiv(i64 a, i64 b) {
    return -floorDiv(-a, b);
}

i64 clampPos(i64 v) {
    return std::clamp<i64>(v, -FAR_PIXEL, FAR_PIXEL);
}

Rect spanRect(i64 x0, i64 y0, i64 x1, i64 y1) {
    return {int(std::min(x0, x1)), int(std::min(y0, y1)), int(std::max(x0, x1)), int(std::max(y0, y1))};
}

constexpr i64 LINE_CHUNK = 64;       // a line is shown as the bounding rectangles of this many steps
constexpr double MAX_RADIUS = 1e12;  // larger semi-axes look the same on any canvas
constexpr double PI = 3.14159265358979323846;
constexpr double ANGLE_SLACK = 1e-9;  // degrees; keeps pixels on an axis from being lost to rounding

// The rows of an ellipse centred on a pixel: the pixels (dx, dy) with (dx / rx)² + (dy / ry)² ≤ 1, tested as
// dx²·ry² ≤ rx²·ry² − dy²·rx², which stays exact for the usual whole and half radii. A zero semi-axis leaves
// a segment along the other axis (both zero: the centre pixel).
class EllipseRows {
  public:
    EllipseRows(double rx, double ry) : rx_(rx), ry_(ry), rx2_(rx * rx), ry2_(ry * ry), all_(rx2_ * ry2_) {}

    // The largest |dy| of any row.
    i64 reach() const { return i64(std::floor(ry_)); }

    // The largest |dx| in row dy, or −1 when the row misses the ellipse.
    i64 halfWidth(i64 dy) const {
        const double y = double(dy);
        if (ry_ == 0) return dy == 0 ? i64(std::floor(rx_)) : -1;
        if (rx_ == 0) return y * y <= ry2_ ? 0 : -1;
        const double room = all_ - y * y * rx2_;
        if (room < 0) return -1;
        double h = std::floor(std::sqrt(room) / ry_);
        // sqrt and the division may each be off by a rounding step; settle on the exact test
        for (int i = 0; i < 2 && (h + 1) * (h + 1) * ry2_ <= room; ++i) h += 1;
        for (int i = 0; i < 2 && h > 0 && h * h * ry2_ > room; ++i) h -= 1;
        return i64(h);
    }

  private:
    double rx_, ry_, rx2_, ry2_, all_;
};

// Angles from a1 to a2 degrees counter-clockwise; a difference of a full turn or more takes every angle.
class AngleRange {
  public:
    AngleRange(double a1, double a2) : full_(a2 - a1 >= 360.0) {
        start_ = std::fmod(a1, 360.0);
        if (start_ < 0) start_ += 360.0;
        span_ = std::fmod(a2 - a1, 360.0);
        if (span_ < 0) span_ += 360.0;
    }

    bool full() const { return full_; }

    // Whether the direction (dx, up) lies in the range; the centre itself always does.
    bool contains(i64 dx, i64 up) const {
        if (dx == 0 && up == 0) return true;
        double t = std::atan2(double(up), double(dx)) * (180.0 / PI) - start_;
        t = std::fmod(t, 360.0);
        if (t < 0) t += 360.0;
        return t <= span_ + ANGLE_SLACK || t >= 360.0 - ANGLE_SLACK;
    }

  private:
    bool full_;
    double start_ = 0.0;
    double span_ = 0.0;
};

}  // namespace

void RasterSurface::changed(const Rect& rect) {
    if (sink_ && !rect.isEmpty()) sink_(rect);
}

bool RasterSurface::hasPixels() const {
    return pixels_.pixels && pixels_.width > 0 && pixels_.height > 0;
}

bool RasterSurface::raster(Raster& r) const {
    if (!hasPixels()) return false;
    r.clip = clip_.intersected({0, 0, pixels_.width - 1, pixels_.height - 1});
    if (r.clip.isEmpty()) return false;
    r.bits = pixels_.pixels;
    r.stride = pixels_.stride;
    return true;
}

void RasterSurface::fill(Color color) {
    if (!hasPixels()) return;
    const Pixel value = 0xFF000000u | (color & 0xFFFFFFu);
    if (pixels_.stride == pixels_.width)
        fillRun(pixels_.pixels, i64(pixels_.width) * pixels_.height, value);
    else
        for (i64 y = 0; y < pixels_.height; ++y) fillRun(pixels_.pixels + y * pixels_.stride, pixels_.width, value);
    changed({0, 0, pixels_.width - 1, pixels_.height - 1});
}

void RasterSurface::boxClipped(const Raster& r, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                               Ink ink) {
    const Rect& c = r.clip;
    x0 = std::max<i64>(x0, c.left);
    x1 = std::min<i64>(x1, c.right);
    y0 = std::max<i64>(y0, c.top);
    y1 = std::min<i64>(y1, c.bottom);
    if (x0 > x1 || y0 > y1) return;
    const i64 n = x1 - x0 + 1;
    withOp(ink, [&](auto op) {
        for (i64 y = y0; y <= y1; ++y) run(r.bits + y * r.stride + x0, n, op);
    });
    changed(spanRect(x0, y0, x1, y1));
}

void RasterSurface::box(int x0, int y0, int x1, int y1, Ink ink) {
    Raster r;
    if (!raster(r)) return;
    boxClipped(r, clampPos(std::min(x0, x1)), clampPos(std::min(y0, y1)), clampPos(std::max(x0, x1)),
               clampPos(std::max(y0, y1)), ink);
}

void RasterSurface::rect(int x0, int y0, int x1, int y1, Ink ink) {
    Raster r;
    if (!raster(r)) return;
    const i64 left = clampPos(std::min(x0, x1));
    const i64 right = clampPos(std::max(x0, x1));
    const i64 top = clampPos(std::min(y0, y1));
    const i64 bottom = clampPos(std::max(y0, y1));
    boxClipped(r, left, top, right, top, ink);
    if (bottom > top) boxClipped(r, left, bottom, right, bottom, ink);
    if (bottom - top >= 2) {
        boxClipped(r, left, top + 1, left, bottom - 1, ink);
        if (right > left) boxClipped(r, right, top + 1, right, bottom - 1, ink);
    }
}

// Step i = 0 … n along the major axis u; the minor offset is m(i) = floor((n + 2·i·d) / 2n), i·d / n rounded
// with halves away from the start. The clip is turned into a range of i once, on both axes (m(i) never
// decreases), so the loop itself only steps a pointer.
void RasterSurface::line(int x0, int y0, int x1, int y1, Ink ink) {
    Raster r;
    if (!raster(r)) return;
    const i64 ax = clampPos(x0), ay = clampPos(y0), bx = clampPos(x1), by = clampPos(y1);
    const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
    const i64 u0 = xMajor ? ax : ay;
    const i64 v0 = xMajor ? ay : ax;
    const i64 du = (xMajor ? bx : by) - u0;
    const i64 dv = (xMajor ? by : bx) - v0;
    const i64 n = std::abs(du);
    const i64 d = std::abs(dv);
    const int su = du < 0 ? -1 : 1;
    const int sv = dv < 0 ? -1 : 1;

    const Rect& c = r.clip;
    const i64 ulo = xMajor ? c.left : c.top;
    const i64 uhi = xMajor ? c.right : c.bottom;
    const i64 vlo = xMajor ? c.top : c.left;
    const i64 vhi = xMajor ? c.bottom : c.right;
    i64 ia = su > 0 ? ulo - u0 : u0 - uhi;
    i64 ib = su > 0 ? uhi - u0 : u0 - ulo;
    const i64 mlo = sv > 0 ? vlo - v0 : v0 - vhi;
    const i64 mhi = sv > 0 ? vhi - v0 : v0 - vlo;
    if (d == 0) {
        if (mlo > 0 || mhi < 0) return;
    } else {
        ia = std::max(ia, ceilDiv(2 * n * mlo - n, 2 * d));
        ib = std::min(ib, floorDiv(2 * n * (mhi + 1) - n - 1, 2 * d));
    }
    ia = std::max<i64>(ia, 0);
    ib = std::min(ib, n);
    if (ia > ib) return;

    auto minorAt = [&](i64 i) { return n == 0 ? 0 : floorDiv(n + 2 * i * d, 2 * n); };
    auto xAt = [&](i64 i) { return xMajor ? u0 + su * i : v0 + sv * minorAt(i); };
    auto yAt = [&](i64 i) { return xMajor ? v0 + sv * minorAt(i) : u0 + su * i; };

    const i64 uStep = xMajor ? su : su * r.stride;
    const i64 vStep = xMajor ? sv * r.stride : sv;
    i64 rem = n + 2 * ia * d - 2 * n * minorAt(ia);  // 0 ≤ rem < 2n
    i64 count = ib - ia + 1;
    Pixel* p = r.bits + yAt(ia) * r.stride + xAt(ia);
    withOp(ink, [&](auto op) {
        for (;;) {
            op(*p);
            if (--count == 0) break;
            p += uStep;
            rem += 2 * d;
            if (rem >= 2 * n) {
                rem -= 2 * n;
                p += vStep;
            }
        }
    });

    if (!sink_) return;
    for (i64 i = ia; i <= ib; i += LINE_CHUNK) {
        const i64 j = std::min(i + LINE_CHUNK - 1, ib);
        changed(spanRect(xAt(i), yAt(i), xAt(j), yAt(j)));
    }
}

void RasterSurface::sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    ellipse(cx, cy, rx, ry, a1, a2, false, ink);
}

void RasterSurface::arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    ellipse(cx, cy, rx, ry, a1, a2, true, ink);
}

// Row by row: a sector fills |dx| ≤ halfWidth(dy); the rim keeps the pixels of a row that have a 4-neighbour
// outside: |dx| = halfWidth(dy), or |dx| beyond the half width of the row above or below.
void RasterSurface::ellipse(int cx, int cy, double rx, double ry, double a1, double a2, bool rimOnly, Ink ink) {
    Raster r;
    if (!raster(r)) return;
    if (!(rx >= 0) || !(ry >= 0)) return;  // also NaN
    const EllipseRows rows(std::min(rx, MAX_RADIUS), std::min(ry, MAX_RADIUS));
    const AngleRange angles(a1, a2);
    const Rect& c = r.clip;
    const i64 x = clampPos(cx);
    const i64 y = clampPos(cy);
    const i64 top = std::max<i64>(-rows.reach(), c.top - y);
    const i64 bottom = std::min<i64>(rows.reach(), c.bottom - y);
    i64 left = c.right + 1;
    i64 right = c.left - 1;

    withOp(ink, [&](auto op) {
        auto runDx = [&](i64 dy, i64 from, i64 to) {
            const i64 xa = std::max<i64>(x + from, c.left);
            const i64 xb = std::min<i64>(x + to, c.right);
            if (xa > xb) return;
            Pixel* row = r.bits + (y + dy) * r.stride;
            if (angles.full()) {
                run(row + xa, xb - xa + 1, op);
            } else {
                for (i64 px = xa; px <= xb; ++px)
                    if (angles.contains(px - x, -dy)) op(row[px]);
            }
            left = std::min(left, xa);
            right = std::max(right, xb);
        };
        for (i64 dy = top; dy <= bottom; ++dy) {
            const i64 hw = rows.halfWidth(dy);
            if (hw < 0) continue;
            if (!rimOnly) {
                runDx(dy, -hw, hw);
                continue;
            }
            const i64 k = std::min(hw, std::min(rows.halfWidth(dy - 1), rows.halfWidth(dy + 1)) + 1);
            if (k == 0) {
                runDx(dy, -hw, hw);
            } else {
                runDx(dy, -hw, -k);
                runDx(dy, k, hw);
            }
        }
    });
    if (left <= right) changed(spanRect(left, y + top, right, y + bottom));
}

void RasterSurface::mark(int x, int y, MarkType type, int size, Ink ink) {
    Raster r;
    if (!raster(r) || size < 0) return;
    const i64 h = std::min(size, FAR_PIXEL) / 2;
    const i64 px = clampPos(x);
    const i64 py = clampPos(y);
    if (type == MarkType::Box) {
        boxClipped(r, px - h, py - h, px + h, py + h, ink);
        return;
    }
    // Star: the plus, then both diagonals without the centre that the plus already has.
    boxClipped(r, px - h, py, px + h, py, ink);
    boxClipped(r, px, py - h, px, py - 1, ink);
    boxClipped(r, px, py + 1, px, py + h, ink);
    const Rect& c = r.clip;
    for (const int dir : {1, -1}) {
        // pixels (px + i, py + dir·i), −h ≤ i ≤ h, i ≠ 0
        const i64 ylo = dir > 0 ? c.top - py : py - c.bottom;
        const i64 yhi = dir > 0 ? c.bottom - py : py - c.top;
        const i64 lo = std::max({-h, c.left - px, ylo});
        const i64 hi = std::min({h, c.right - px, yhi});
        if (lo > hi) continue;
        const i64 step = 1 + dir * r.stride;
        Pixel* p = r.bits + (py + dir * lo) * r.stride + (px + lo);
        withOp(ink, [&](auto op) {
            for (i64 i = lo;; ++i) {
                if (i != 0) op(*p);
                if (i == hi) break;
                p += step;
            }
        });
        changed(spanRect(px + lo, py + dir * lo, px + hi, py + dir * hi));
    }
}

// The platform draws the glyphs into a mask of the visible part of the text's box; the mask's pixels are then
// written like those of any other shape, so text obeys XOR too.
void RasterSurface::text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) {
    Raster r;
    if (!raster(r) || text.empty()) return;
    const i64 px = clampPos(x);
    const i64 py = clampPos(y);
    // The clip as seen from the base-left point; beyond FAR_PIXEL it reaches past any text anyway.
    const Rect area{int(clampPos(r.clip.left - px)), int(clampPos(r.clip.top - py)), int(clampPos(r.clip.right - px)),
                    int(clampPos(r.clip.bottom - py))};
    GlyphMask mask;
    if (!drawGlyphs(text, font, pixelHeight, area, mask)) return;
    const i64 left = px + mask.left;
    const i64 top = py + mask.top;
    withOp(ink, [&](auto op) {
        for (int row = 0; row < mask.height; ++row) {
            const std::uint8_t* m = mask.coverage.data() + std::size_t(row) * std::size_t(mask.width);
            Pixel* p = r.bits + (top + row) * r.stride + left;
            for (int col = 0; col < mask.width; ++col)
                if (m[col] != 0) op(p[col]);
        }
    });
    changed(spanRect(left, top, left + mask.width - 1, top + mask.height - 1));
}

}  // namespace kit
