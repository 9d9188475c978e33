#pragma once

// Where a copy of a canvas's view lies on another target: the largest rectangle with the source's
// proportions, centred on the target and touching two of its opposite edges.

#include "kit/canvas/Mapping.h"

namespace kit {

// r = sh / sw. A source wider (in proportion) than the target spans x 0 … tw and y cy − t … cy + t with
// t = trunc(tw·r / 2); otherwise x cx − t … cx + t with t = trunc(th / r / 2) and y 0 … th; cx = trunc(tw / 2),
// cy = trunc(th / 2). The upper bounds are tw and th themselves, not tw − 1 and th − 1. A source without area
// gives t = 0.
Viewport fitHardcopyViewport(int sw, int sh, int tw, int th);

}  // namespace kit
