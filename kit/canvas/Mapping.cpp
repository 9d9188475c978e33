#include "kit/canvas/Mapping.h"

#include <cmath>

namespace kit {

int roundPixel(double v) {
    if (!(v > -FAR_PIXEL)) return -FAR_PIXEL;  // also NaN
    if (v >= FAR_PIXEL) return FAR_PIXEL;
    return static_cast<int>(std::round(v));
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
