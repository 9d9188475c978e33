#pragma once

// The canvas sizes that every size-dependent figure is measured on, in device-independent pixels. A run at
// a device pixel ratio (QT_SCALE_FACTOR, in a process of its own) measures the two smaller ones, whose
// canvases then hold the ratio times as many device pixels across and down.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

// The process's device pixel ratio, as QT_SCALE_FACTOR sets it (1 without).
inline double benchRatio() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    const double ratio = factor ? std::atof(factor) : 1.0;
    return ratio > 0 ? ratio : 1.0;
}

// A canvas side of this many device-independent pixels in device pixels.
inline int devicePixels(long size) {
    return int(std::lround(double(size) * benchRatio()));
}

inline void canvasSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({640, 480})->Args({1920, 1080});
    if (benchRatio() == 1.0) b->Args({3840, 2160});
}
