/*
 * Keeps a canvas's pixels in memory, binds the raster surface to them, and lets imageOf() find
 * them behind a canvas.
 */
#include "kit/canvas/ImageTarget.h"

#include "kit/canvas/Canvas.h"

namespace kit {

ImageTarget::ImageTarget(int width, int height, double pixelsPerMm) : pixelsPerMm_(pixelsPerMm) {
    resize(width, height);
}

void ImageTarget::resize(int width, int height) {
    image_ = PixelImage(width, height, 0xFFFFFFFFu);
    // The surface is bound again after each new image, because a buffer view lasts only until its
    // image is assigned anew.
    surface_.bind(image_.buffer());
}

const PixelImage* imageOf(Canvas& canvas) {
    const auto* target = dynamic_cast<const ImageTarget*>(&canvas.target());
    return target ? &target->image() : nullptr;
}

}  // namespace kit
