// The GDI surface on a bitmap against the raster surface: the same pixels where GDI's shapes are exact (boxes,
// outlines, marks, axis and diagonal lines, clipping, text), and within a pixel of them for sloped lines,
// discs, circles, pies and arcs, whose direction and extent must follow the raster's; and the device context
// given back as the surface found it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "kit/canvas/PixelImage.h"
#include "kit/canvas/RasterSurface.h"
#include "kit/canvas/win32/GdiSurface.h"
#include "kit/gui/win32/dibSection.h"

namespace {

using kit::Ink;
using kit::MarkType;
using Draw = std::function<void(kit::Surface&)>;

// Both pictures, the DIB section and every scan below share this 64 x 48 size, so a pixel's index
// in any buffer is y * W + x; for example (3, 5) is index 323.
constexpr int W = 64;
constexpr int H = 48;
// The GDI bitmap is cleared to this colour before drawing. The raster picture starts at
// 0xFFFFFFFF, which is the same white once the top byte is masked off, so the two pictures start
// equal.
constexpr std::uint32_t WHITE = 0xFFFFFF;

// The raster surface draws into raster, and the GDI result is copied into gdi. The accessors keep
// only the low 24 bits, so comparisons look at colour and never at the top byte.
struct Pictures {
    kit::PixelImage raster{W, H, 0xFFFFFFFFu};
    kit::PixelImage gdi{W, H, 0xFFFFFFFFu};

    std::uint32_t rasterAt(int x, int y) const { return raster.pixel(x, y) & 0xFFFFFF; }
    std::uint32_t gdiAt(int x, int y) const { return gdi.pixel(x, y) & 0xFFFFFF; }
};

// Runs the same drawing twice: first on a RasterSurface over p.raster, then on a GdiSurface over a
// DIB section selected into a memory device context. It then copies the DIB's bits into p.gdi, so
// each call of draw starts from a white picture.
Pictures drawBoth(const Draw& draw) {
    Pictures p;
    kit::RasterSurface raster(p.raster.buffer());
    draw(raster);

    std::uint32_t* pixels = nullptr;
    // dibSection hands back the bitmap and points pixels at its bits, W * H 32-bit pixels, which
    // the loop then writes directly.
    HBITMAP bitmap = kit::dibSection(W, H, pixels);
    for (int i = 0; i < W * H; ++i) pixels[i] = WHITE;
    // A bitmap still selected into a device context cannot be deleted, so the object selected
    // before is kept and put back before DeleteDC and DeleteObject.
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    {
        // The inner scope ends the surface before the flush and the copy, so everything it does,
        // its destructor included, happens before the bits are read.
        kit::GdiSurface gdi(dc, W, H);
        draw(gdi);
    }
    // GDI may batch a thread's calls; GdiFlush sends them out so the bits read next hold every
    // drawing.
    GdiFlush();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::uint32_t bgr = pixels[y * W + x];  // a DIB pixel is 0x00RRGGBB, as the kit's
            // The top byte is made opaque so a stored GDI pixel has the same form as the raster
            // picture's pixels.
            p.gdi.buffer().pixels[y * W + x] = 0xFF000000u | (bgr & 0xFFFFFF);
        }
    // Teardown runs in reverse order: the bitmap goes back out of the context, then the context
    // and last the bitmap are freed.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return p;
}

// Formats a position and both colours in hex for a failure message, e.g. "(3, 5) raster ff0000 gdi
// ffffff"; the hex flag stays on this local stream.
std::string describe(int x, int y, std::uint32_t raster, std::uint32_t gdi) {
    std::ostringstream out;
    out << "(" << x << ", " << y << ") raster " << std::hex << raster << " gdi " << gdi;
    return out.str();
}

// The pixels where the two differ, and the first of them.
int differences(const Pictures& p, std::string& first) {
    // Rows are scanned top to bottom, so first names the topmost, then leftmost, differing pixel.
    // count++ == 0 holds only for the first difference, while count still counts them all.
    int count = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (p.rasterAt(x, y) != p.gdiAt(x, y) && count++ == 0)
                first = describe(x, y, p.rasterAt(x, y), p.gdiAt(x, y));
    return count;
}

// Searches the 3 x 3 block centred on (x, y), the pixel itself included, skips positions outside
// the picture, and compares colours without the top byte.
bool foundAround(const kit::PixelImage& image, int x, int y, std::uint32_t colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u >= 0 && u < W && v >= 0 && v < H && (image.pixel(u, v) & 0xFFFFFF) == colour) return true;
        }
    return false;
}

// The pixels where they differ and neither colour is found in the other picture within a pixel around.
int farApart(const Pictures& p, std::string& first) {
    int count = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::uint32_t r = p.rasterAt(x, y), g = p.gdiAt(x, y);
            // A difference is forgiven only when each colour is found within a pixel in the other
            // picture. If the raster has blue at (10, 20) and GDI has white there, GDI needs blue
            // somewhere in x 9..11, y 19..21, and the raster needs white there too. A shape absent
            // from one picture fails this.
            if (r != g && (!foundAround(p.gdi, x, y, r) || !foundAround(p.raster, x, y, g)) && count++ == 0)
                first = describe(x, y, r, g);
        }
    return count;
}

// One named drawing; the name leads the failure message of its row.
struct Case {
    const char* name;
    Draw draw;
};

// Every row must give the same picture, pixel for pixel, on both surfaces; the rows include
// corners given in reverse order, a flat outline and a zero-length line.
TEST(GdiSurface, ExactWhereGdiIsExact) {
    const Ink red{0xFF0000};
    const Case cases[] = {
        {"box with reversed corners", [&](kit::Surface& s) { s.box(40, 30, 5, 4, red); }},
        {"outline", [&](kit::Surface& s) { s.rect(5, 4, 40, 30, red); }},
        {"flat outline", [&](kit::Surface& s) { s.rect(5, 4, 40, 4, red); }},
        {"axis lines and a point",
         [&](kit::Surface& s) {
             s.line(3, 5, 50, 5, red);
             s.line(9, 40, 9, 2, red);
             s.line(30, 30, 30, 30, red);
         }},
        {"diagonal lines",
         [&](kit::Surface& s) {
             s.line(3, 3, 20, 20, red);
             s.line(40, 5, 25, 20, red);
         }},
        {"box mark", [&](kit::Surface& s) { s.mark(20, 20, MarkType::Box, 7, red); }},
        {"star marks",
         [&](kit::Surface& s) {
             s.mark(20, 20, MarkType::Star, 10, red);
             s.mark(45, 10, MarkType::Star, 3, red);
             s.mark(45, 30, MarkType::Star, 1, red);
         }},
        {"clipped",
         [&](kit::Surface& s) {
             // The clip covers both the box and the line in this row, so both pictures must cut
             // them at the same edges.
             s.setClip({10, 8, 30, 25});
             s.box(0, 0, 63, 47, red);
             s.line(0, 47, 47, 0, {0x0000FF});
         }},
        {"fill ignores the clip",
         [&](kit::Surface& s) {
             s.setClip({10, 8, 30, 25});
             s.fill(0x00FF00);
         }},
        {"text",
         [&](kit::Surface& s) {
             s.text(4, 30, "Kelvo gy", {"Arial", 0, 0}, 16, {0x000080});
         }},
    };
    for (const Case& c : cases) {
        std::string first;
        const Pictures p = drawBoth(c.draw);
        EXPECT_EQ(differences(p, first), 0) << c.name << ": first at " << first;
    }
}

// A row passes when farApart finds nothing, so an edge may move by a pixel, but a shape that is
// missing, drawn the other way round or over other angles fails; 300 to 405, for example, runs
// past 360.
TEST(GdiSurface, CurvesAndSlopesWithinAPixel) {
    const Ink blue{0x0000FF};
    const Case cases[] = {
        {"sloped line", [&](kit::Surface& s) { s.line(2, 40, 60, 9, blue); }},
        {"discs",
         [&](kit::Surface& s) {
             // A sector from 0 to 360 is a whole disc, here with fractional radii.
             s.sector(15, 15, 7.3, 7.3, 0, 360, blue);
             s.sector(45, 25, 12.5, 12.5, 0, 360, {0x00FF00});
         }},
        {"flat ellipse", [&](kit::Surface& s) { s.sector(32, 24, 25.2, 6.7, 0, 360, blue); }},
        {"circle over its disc",
         [&](kit::Surface& s) {
             // The red circle over its blue disc of the same radii shows whether the arc lies
             // where the disc's edge does in both pictures.
             s.sector(30, 24, 19.4, 19.4, 0, 360, blue);
             s.arc(30, 24, 19.4, 19.4, 0, 360, {0xFF0000});
         }},
        {"quarter pie", [&](kit::Surface& s) { s.sector(30, 24, 18, 18, 0, 90, blue); }},
        {"pie across the start", [&](kit::Surface& s) { s.sector(30, 24, 18, 18, 300, 405, blue); }},
        {"most of a pie", [&](kit::Surface& s) { s.sector(30, 24, 18, 14, 45, 300, blue); }},
        {"half arc", [&](kit::Surface& s) { s.arc(30, 24, 18, 18, -90, 90, blue); }},
        {"segments of flat ellipses",
         [&](kit::Surface& s) {
             // A radius of zero on one axis: an ellipse of height 0 swept fully, and one of width
             // 0 over a quarter.
             s.sector(30, 10, 12, 0, 0, 360, blue);
             s.sector(30, 30, 0, 9, 0, 90, blue);
         }},
    };
    for (const Case& c : cases) {
        std::string first;
        const Pictures p = drawBoth(c.draw);
        EXPECT_EQ(farApart(p, first), 0) << c.name << ": first at " << first;
    }
}

// What a device context's user sees of its state.
struct DcState {
    // The objects currently selected, compared as handles, so the same pen selected back counts as
    // equal.
    HGDIOBJ pen, brush, font;
    int clipped;  // GetClipRgn: 0 without a clip region
    int backgroundMode, arcDirection;
    UINT textAlign;
    COLORREF textColor;

    // Reads each part of the state with its GDI query; one is made before the surface and one
    // after, and they are compared field by field.
    explicit DcState(HDC dc)
        : pen(GetCurrentObject(dc, OBJ_PEN)),
          brush(GetCurrentObject(dc, OBJ_BRUSH)),
          font(GetCurrentObject(dc, OBJ_FONT)),
          clipped(clipRegion(dc)),
          backgroundMode(GetBkMode(dc)),
          arcDirection(GetArcDirection(dc)),
          textAlign(GetTextAlign(dc)),
          textColor(GetTextColor(dc)) {}

    // GetClipRgn copies into an existing region, so a throwaway one is made and deleted again;
    // only the result is kept: 1 with a clip region, 0 without, -1 on failure.
    static int clipRegion(HDC dc) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int found = GetClipRgn(dc, region);
        DeleteObject(region);
        return found;
    }
};

// The surface changes the context only while it lives: a clipped drawing of every kind, text included, leaves
// the context as it found it.
TEST(GdiSurface, GivesTheContextBackAsItFoundIt) {
    std::uint32_t* pixels = nullptr;
    HBITMAP bitmap = kit::dibSection(W, H, pixels);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // Taken after the bitmap is selected, so only what the surface itself changes is compared.
    const DcState before(dc);
    {
        kit::GdiSurface gdi(dc, W, H);
        // A clip is set first so its restoring is checked, and every drawing after it runs
        // clipped.
        gdi.setClip({4, 4, 40, 30});
        gdi.box(1, 1, 50, 40, {0xFF0000});
        gdi.sector(30, 24, 18, 18, 0, 90, {0x0000FF});
        gdi.arc(30, 24, 18, 18, -90, 90, {0x00FF00});
        gdi.text(4, 30, "Kelvo", {"Arial", 0, 0}, 16, {0x000080});
    }
    const DcState after(dc);
    EXPECT_EQ(after.pen, before.pen);
    EXPECT_EQ(after.brush, before.brush);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.clipped, before.clipped);
    EXPECT_EQ(after.backgroundMode, before.backgroundMode);
    EXPECT_EQ(after.arcDirection, before.arcDirection);
    EXPECT_EQ(after.textAlign, before.textAlign);
    EXPECT_EQ(after.textColor, before.textColor);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
