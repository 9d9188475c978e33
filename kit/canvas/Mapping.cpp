#include "kit/canvas/Mapping.h"

#include <cmath>

namespace kit {

int roundPixel(double v) {
    if (!(v > -FAR_PIXEL)) return -FAR_PIXEL;  // also NaN
    if (v >= FAR_PIXEL) return FAR_PIXEL;
    // Halves away from zero, by hand: the C library of mingw-w64 rounds 0.49999999999999994 up to 1 (it adds
    // 0.5 and truncates). Taking the whole part off is exact.
    const double whole = std::trunc(v);
    const double part = v - whole;
    return static_cast<int>(whole) + (part >= 0.5 ? 1 : part <= -0.5 ? -1 : 0);
}

void Mapping::set(const WorldWindow& window, const Viewport& viewport) {
    if (window.xmax == window.xmin) {
        sx = 0.0;
        tx = viewport.xmin;
    } else {
        sx = (double(viewport.xmax) - viewport.xmin) / (window.xmax - window.xmin);
        tx = viewport.xmin - sx * window.xmin;
    }
    if (window.ymax == window.ymin) {
        sy = 0.0;
        ty = viewport.ymin;
    } else {
        sy = (double(viewport.ymax) - viewport.ymin) / (window.ymax - window.ymin);
        ty = viewport.ymin - sy * window.ymin;
    }
}

}  // namespace kit
