#pragma once

// Draws the canvas primitives through QPainter on any paint device (a printed page, an SVG picture, an
// image): the same device-pixel geometry as the raster surface, solid fills, a 1-pixel cosmetic pen, marks by
// the same rules and text with the same font rule. Device pixel (x, y) is the square from (x, y) to
// (x + 1, y + 1): fills cover those squares, strokes run through their centres. XOR needs a raster device;
// elsewhere it draws like replace.

#include <QPainter>

#include "kit/canvas/Rect.h"
#include "kit/canvas/Surface.h"

namespace kit {

class PainterSurface final : public Surface {
  public:
    // The painter must be active on its device; it is not owned and must outlive the surface's use.
    explicit PainterSurface(QPainter* painter) : painter_(painter) {}

    void setClip(const Rect& clip) override;
    void fill(Color color) override;
    void box(int x0, int y0, int x1, int y1, Ink ink) override;
    void rect(int x0, int y0, int x1, int y1, Ink ink) override;
    void line(int x0, int y0, int x1, int y1, Ink ink) override;
    void sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) override;
    void arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) override;
    void mark(int x, int y, MarkType type, int size, Ink ink) override;
    void text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) override;

  private:
    // Sets the write mode and clip, and a pen (stroke) or a brush (fill) of the ink's colour.
    void use(Ink ink, bool stroke);
    void fillPixels(int x0, int y0, int x1, int y1);

    QPainter* painter_;
    QRect clip_;
    bool clipping_ = false;
};

}  // namespace kit
