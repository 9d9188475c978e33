#pragma once

// Where the kit's own pixels meet the canvas window's: the one place they are converted.

#include <cstdint>

#include "kit/canvas/PixelBuffer.h"
#include "kit/gui/win32/CanvasWindow.h"

namespace kit {

// The canvas window's DIB section, drawn on in place; none while it has no pixels.
inline PixelBuffer pixelsOf(const CanvasWindow& canvas) {
    if (!canvas.bits()) return {};
    return {canvas.width(), canvas.height(), canvas.width(), canvas.bits()};
}

}  // namespace kit
