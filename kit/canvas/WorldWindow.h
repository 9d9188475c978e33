#pragma once

// A world window: the rectangle of world coordinates, y growing upwards, that a canvas maps onto its viewport.
// One value, passed and returned whole.

namespace kit {

struct WorldWindow {
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0;

    // The same window moved by dx across and dy upwards.
    WorldWindow shifted(double dx, double dy) const { return {xmin + dx, xmax + dx, ymin + dy, ymax + dy}; }
};

}  // namespace kit
