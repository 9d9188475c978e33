#pragma once

// Draws into a 32-bit image (Format_RGB32) with the kit's own span code, in replace and XOR mode, by the
// raster rules of Canvas.h. Text is the one thing the toolkit rasterises: its glyphs become a mask that is
// then written like any other shape. Each primitive is clipped once and drawn as row or step loops on the
// image's bits; the rectangles it changed are reported for a window to show.

#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>

#include "kit/canvas/Surface.h"

namespace kit {

class RasterSurface final : public Surface {
  public:
    explicit RasterSurface(QImage* image = nullptr) : image_(image) {}

    // The image to draw on, not owned; nothing is drawn while it is null or not 32 bits a pixel.
    void bind(QImage* image) { image_ = image; }
    // Told of each rectangle of the image that a primitive changed, cut to the image; a window shows just
    // those. None by default.
    void onChanged(std::function<void(const QRect&)> sink) { sink_ = std::move(sink); }

    void setClip(const QRect& clip) override { clip_ = clip; }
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
        QRect clip;           // the clip rectangle within the image; never empty
    };
    bool raster(Raster& r) const;
    void boxClipped(const Raster& r, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Ink ink);
    void ellipse(int cx, int cy, double rx, double ry, double a1, double a2, bool rimOnly, Ink ink);
    void changed(const QRect& rect);
    const QFont& font(const Font& font, int pixelHeight);

    QImage* image_;
    QRect clip_{QPoint(-FAR_PIXEL, -FAR_PIXEL), QPoint(FAR_PIXEL, FAR_PIXEL)};
    std::function<void(const QRect&)> sink_;
    Font fontKey_;
    int fontHeight_ = 0;
    QFont font_;
};

}  // namespace kit
