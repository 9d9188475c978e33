#include "kit/canvas/hardcopyViewport.h"

#include <algorithm>

namespace kit {

namespace {

// Cuts toward zero; NaN (a source of 0 × 0) counts as 0, and nothing reaches past FAR_PIXEL.
int truncate(double v) {
    if (!(v == v)) return 0;
    return int(std::clamp(v, -double(FAR_PIXEL), double(FAR_PIXEL)));
}

}  // namespace

Viewport fitHardcopyViewport(int sw, int sh, int tw, int th) {
    const double r = double(sh) / sw;
    const int cx = truncate(tw * 0.5);
    const int cy = truncate(th * 0.5);
    if (r < double(th) / tw) {
        const int t = truncate(tw * r * 0.5);
        return {0, tw, cy - t, cy + t};
    }
    const int t = truncate(th / r * 0.5);
    return {cx - t, cx + t, 0, th};
}

}  // namespace kit
