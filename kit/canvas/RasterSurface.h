#pragma once

// Draws into 32-bit pixels with the kit's own span code, in replace and XOR mode, by the raster rules of
// Canvas.h. Text is the one thing the platform rasterises: its glyphs become a mask (glyphs.h) that is then
// written like any other shape. Each primitive is clipped once and drawn as row or step loops on the pixels;
// the rectangles it changed are reported for a window to show.

#include <cstdint>
#include <functional>

#include "kit/canvas/PixelBuffer.h"
#include "kit/canvas/Rect.h"
#include "kit/canvas/Surface.h"

namespace kit {

class RasterSurface final : public Surface {
  public:
    explicit RasterSurface(PixelBuffer pixels = {}) : pixels_(pixels) {}

    // The pixels to draw on, not owned; nothing is drawn while there are none.
    void bind(PixelBuffer pixels) { pixels_ = pixels; }
    // Told of each rectangle of the pixels that a primitive changed, cut to them; a window shows just those.
    // None by default.
    void onChanged(std::function<void(const Rect&)> sink) { sink_ = std::move(sink); }

    void setClip(const Rect& clip) override { clip_ = clip; }
    void fill(Color color) override;
    void box(int x0, int y0, int x1, int y1, Ink ink) override;
    void rect(int x0, int y0, int x1, int y1, Ink ink) override;
    void line(int x0, int y0, int x1, int y1, Ink ink) override;
    void sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) override;
    void arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) override;
    void mark(int x, int y, MarkType type, int size, Ink ink) override;
    void text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) override;

  private:
    struct Raster {
        std::uint32_t* bits;
        std::int64_t stride;  // in pixels
        Rect clip;            // the clip rectangle within the pixels; never empty
    };
    bool hasPixels() const;
    bool raster(Raster& r) const;
    void boxClipped(const Raster& r, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Ink ink);
    void ellipse(int cx, int cy, double rx, double ry, double a1, double a2, bool rimOnly, Ink ink);
    void changed(const Rect& rect);

    PixelBuffer pixels_;
    Rect clip_{-FAR_PIXEL, -FAR_PIXEL, FAR_PIXEL, FAR_PIXEL};
    std::function<void(const Rect&)> sink_;
};

}  // namespace kit
