#pragma once

// The screen's pixels per millimetre as the canvases count them: in device pixels, and r times the screen's
// own at a device pixel ratio r. A desktop's scale is the user's wish for larger pixels, and the physical size
// an X server reports is often wrong (Xvfb says 96 dpi at any scale), so points keep their look of ratio 1.
// A screen that states no size (or one the platform made up: madeUpPhysicalSize.h) counts its logical dots per
// inch.

#include "kit/gui/lengthUnits.h"

class QScreen;

namespace kit {

// screen may be null (96 dots per inch then); ratio is the device pixel ratio of the window shown on it.
double screenPixelsPerMm(const QScreen* screen, double ratio, bool across);

}  // namespace kit
