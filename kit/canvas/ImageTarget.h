#pragma once

// A canvas target in memory: a Format_RGB32 image, cleared to white when made. Tests and the benchmark draw
// on it and read its pixels; nothing is ever shown.

#include <QImage>

#include "kit/canvas/RasterSurface.h"
#include "kit/canvas/Target.h"
#include "kit/gui/qt/screenPixelsPerMm.h"

namespace kit {

class ImageTarget final : public Target {
  public:
    // 96 dots per inch unless told otherwise; a size without area gives a target that draws nothing.
    ImageTarget(int width, int height, double pixelsPerMm = DEFAULT_PIXELS_PER_MM);

    bool activate() override { return !image_.isNull(); }
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    double pixelsPerMmX() const override { return pixelsPerMm_; }
    double pixelsPerMmY() const override { return pixelsPerMm_; }
    Surface* surface() override { return image_.isNull() ? nullptr : &surface_; }

    const QImage& image() const { return image_; }
    // A new image of another size, cleared to white, as a window's image is made anew when the window is
    // resized; the canvas sees the size at its next activate().
    void resize(int width, int height);

  private:
    QImage image_;
    double pixelsPerMm_;
    RasterSurface surface_{&image_};
};

// The image of a canvas on an ImageTarget (Canvas::onImage), or nullptr for a canvas on any other target.
const QImage* imageOf(Canvas& canvas);

}  // namespace kit
