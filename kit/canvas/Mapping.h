#pragma once

// World window to viewport mapping of one canvas: px = sx·x + tx, py = sy·y + ty, rows counting upwards.
// A plain value type, free of the toolkit, so the arithmetic is tested on its own.

#include "kit/canvas/WorldWindow.h"
#include "kit/gui/pixelLimits.h"

namespace kit {

struct Viewport {
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Rounds to the nearest whole pixel, halves away from zero. Values beyond ±FAR_PIXEL are clamped to it and
// NaN becomes −FAR_PIXEL, so a wild coordinate is drawn off the canvas instead of being undefined.
int roundPixel(double v);

class Mapping {
  public:
    // Recomputes the scales and offsets. A window with xmax == xmin gives sx = 0 and tx = vxmin (every x in
    // the first column); likewise for y. Bounds are neither checked nor reordered.
    void set(const WorldWindow& window, const Viewport& viewport);

    double toPixelX(double x) const { return sx * x + tx; }
    double toPixelY(double y) const { return sy * y + ty; }
    int pixelX(double x) const { return roundPixel(toPixelX(x)); }
    int pixelY(double y) const { return roundPixel(toPixelY(y)); }

    // The inverse, without rounding and without a guard: a degenerate window gives a non-finite result.
    double worldX(double px) const { return (px - tx) / sx; }
    double worldY(double py) const { return (py - ty) / sy; }

    double sx = 1.0, tx = 0.0, sy = 1.0, ty = 0.0;
};

}  // namespace kit
