#pragma once

// A QImage copy (Format_RGB32) of a canvas's in-memory pixels, for checks written on QImage; a null QImage for
// an image without pixels.

#include <QImage>
#include <cstdint>

#include "kit/canvas/PixelImage.h"

inline QImage toQImage(const kit::PixelImage& image) {
    QImage copy(image.width(), image.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(copy.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = image.pixel(x, y);
    }
    return copy;
}
