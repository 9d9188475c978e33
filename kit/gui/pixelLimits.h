#pragma once

// How far a pixel position may reach. Positions are kept within ±FAR_PIXEL: far off any window or canvas, yet
// small enough that differences and products of two positions fit in 64 bits and a flipped row still fits an int.

namespace kit {

constexpr int FAR_PIXEL = 1 << 29;

}  // namespace kit
