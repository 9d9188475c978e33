#pragma once

// The primary screen's resolution worked out from its geometry and physical size, independently of the kits.

#include <Qt>

// Device pixels per millimetre along one axis: the screen's device pixels (its device-independent pixels
// times the ratio Qt scales it by) over its millimetres.
double screenPixelsPerMm(Qt::Orientation along);
