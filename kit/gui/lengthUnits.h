#pragma once

// Lengths on paper and on screens: inches, millimetres and points.

namespace kit {

constexpr double MM_PER_INCH = 25.4;
constexpr double POINTS_PER_INCH = 72.0;
// A screen of 96 dots per inch at ratio 1: what a canvas counts on where no screen says better.
constexpr double DEFAULT_PIXELS_PER_MM = 96.0 / MM_PER_INCH;

}  // namespace kit
