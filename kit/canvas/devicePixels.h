#pragma once

// A size the kit takes in pixels (a mark's size, a font size in pixels) is in device-independent pixels;
// on a screen of device pixel ratio r it covers round(size × r) device pixels.

namespace kit {

// round(size × ratio), halves away from zero, within ±FAR_PIXEL.
int devicePixels(int size, double ratio);

}  // namespace kit
