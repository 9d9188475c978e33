#include "kit/canvas/textPixelHeight.h"

#include <algorithm>
#include <cmath>

#include "kit/gui/lengthUnits.h"

namespace kit {

namespace {
constexpr double POINTS_PER_MM = POINTS_PER_INCH / MM_PER_INCH;
constexpr double LARGEST_HEIGHT = 1 << 16;  // far beyond any screen or page
}  // namespace

int textPixelHeight(int size, double pixelsPerMm) {
    const double pixels = size < 0 ? -static_cast<double>(size) : std::round(size / POINTS_PER_MM * pixelsPerMm);
    if (!(pixels >= 1)) return 1;  // also NaN
    return static_cast<int>(std::min(pixels, LARGEST_HEIGHT));
}

}  // namespace kit
