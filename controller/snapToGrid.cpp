#include "controller/snapToGrid.h"

#include <cmath>

namespace {

// The quotient is truncated in double precision rather than through a 32-bit integer: the same whole
// number wherever an int could hold it, and no overflow for far coordinates.
double snapOne(double spacing, double v) {
    const double q = v / spacing;
    const double n = std::trunc(q);
    const double f = q - n;
    double m = n;
    if (f > 0.5)
        m = n + 1;
    else if (f < -0.5)
        m = n - 1;
    return spacing * (m + 0.0);  // + 0.0 turns the -0 of a small negative quotient into 0
}

}  // namespace

void snapToGrid(double dx, double dy, double& x, double& y) {
    x = snapOne(dx, x);
    y = snapOne(dy, y);
}
