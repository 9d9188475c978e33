#pragma once

// What a canvas draws on, in device pixels: rows count down from the top, bounds are inclusive and may come
// in either order. The canvas has already mapped and rounded every position; a surface only rasterises by
// the rules written in Canvas.h. Kit-internal.

#include <string>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/Rect.h"

namespace kit {

// The colour and write mode of one drawing call.
struct Ink {
    Color color = 0x000000;
    WriteMode mode = WriteMode::Replace;
};

class Surface {
  public:
    virtual ~Surface() = default;

    // Every primitive is cut to this rectangle (and to the surface); fill() is not.
    virtual void setClip(const Rect& clip) = 0;

    // The whole surface in one colour, in replace mode.
    virtual void fill(Color color) = 0;
    virtual void box(int x0, int y0, int x1, int y1, Ink ink) = 0;
    virtual void rect(int x0, int y0, int x1, int y1, Ink ink) = 0;
    virtual void line(int x0, int y0, int x1, int y1, Ink ink) = 0;
    // Centre (cx, cy), semi-axes rx, ry in pixels; angles in degrees counter-clockwise from +x as seen on
    // the screen.
    virtual void sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) = 0;
    virtual void arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) = 0;
    virtual void mark(int x, int y, MarkType type, int size, Ink ink) = 0;
    // Base-left at (x, y): the baseline runs along the top edge of row y.
    virtual void text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) = 0;
};

}  // namespace kit
