#pragma once

// Where the kit's own rectangles and pixels meet Qt's: the one place they are converted.

#include <QImage>
#include <QRect>
#include <cstdint>

#include "kit/canvas/PixelBuffer.h"
#include "kit/canvas/Rect.h"

namespace kit {

inline QRect toQRect(const Rect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

inline Rect toRect(const QRect& r) {
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// The pixels of a 32-bit image (Format_RGB32 or ARGB32), drawn on in place; none for a null image or any other
// depth. Taking them detaches the image from its copies, as writing to it would.
inline PixelBuffer pixelsOf(QImage& image) {
    if (image.isNull() || image.depth() != 32) return {};
    return {image.width(), image.height(), image.bytesPerLine() / 4, reinterpret_cast<std::uint32_t*>(image.bits())};
}

}  // namespace kit
