#pragma once

// Draws the canvas primitives as GDI output on any device context (a printer's page, an enhanced metafile
// being recorded, a memory bitmap): the same device-pixel geometry as the raster surface, recorded as shapes
// rather than pixels. Boxes are filled squares, outlines rectangles, lines run from end to end with their last
// pixel added (GDI leaves it out), discs and circles are ellipses, pies and arcs of the same bounds, text goes
// out as text in the font the raster surface uses. XOR needs the pixels underneath, which a page or a picture
// does not have: it draws like replace.

#include "kit/gui/win32/windowsApi.h"

#include "kit/canvas/Rect.h"
#include "kit/canvas/Surface.h"

namespace kit {

class GdiSurface final : public Surface {
  public:
    // The device context is not owned and must outlive the surface's use; width × height is the area that
    // fill() covers. The context's state is saved whole and given back as it was when the surface is destroyed.
    GdiSurface(HDC dc, int width, int height);
    ~GdiSurface() override;
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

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
    // Selects a pen of the colour when outlined and a brush of it when filled, else none of each.
    void use(Color color, bool filled, bool outlined);
    // Fills the pixels left … right − 1 by top … bottom − 1 with the brush.
    void fillSquare(int left, int top, int right, int bottom);
    void applyClip();
    void ellipse(int cx, int cy, double rx, double ry, double a1, double a2, bool filled, Color color);

    HDC dc_;
    int saved_;  // SaveDC's level of the context's state before the surface's first change
    int width_;
    int height_;
    Rect clip_{0, 0, -1, -1};
    bool clipping_ = false;
    bool clipApplied_ = false;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    Color penColor_ = 0;
    Color brushColor_ = 0;
    HFONT font_ = nullptr;
};

}  // namespace kit
