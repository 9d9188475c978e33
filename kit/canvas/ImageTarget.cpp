#include "kit/canvas/ImageTarget.h"

namespace kit {

ImageTarget::ImageTarget(int width, int height, double pixelsPerMm) : pixelsPerMm_(pixelsPerMm) {
    resize(width, height);
}

void ImageTarget::resize(int width, int height) {
    image_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
    image_.fill(0xFFFFFFFFu);
}

const QImage* imageOf(Canvas& canvas) {
    const auto* target = dynamic_cast<const ImageTarget*>(&canvas.target());
    return target ? &target->image() : nullptr;
}

}  // namespace kit
