#include "kit/canvas/textPixelHeight.h"

#include <algorithm>

#include "kit/canvas/Mapping.h"
#include "kit/gui/lengthUnits.h"

namespace kit {

namespace {
constexpr double POINTS_PER_MM = POINTS_PER_INCH / MM_PER_INCH;
constexpr double LARGEST_HEIGHT = 1 << 16;  // far beyond any screen or page
}  // namespace

int textPixelHeight(int size, double pixelsPerMm) {
    // Rounded as pixel positions are, which also gives NaN as far below 1.
    const double pixels = size < 0 ? -static_cast<double>(size) : roundPixel(size / POINTS_PER_MM * pixelsPerMm);
    if (!(pixels >= 1)) return 1;
    return static_cast<int>(std::min(pixels, LARGEST_HEIGHT));
}

}  // namespace kit
