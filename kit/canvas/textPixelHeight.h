#pragma once

// The pixel height of a canvas font: a positive size is in points, a negative one in pixels.

namespace kit {

// round(size / 2.834645669 × pixelsPerMm), at least 1, for a positive size; −size for a negative one.
int textPixelHeight(int size, double pixelsPerMm);

}  // namespace kit
