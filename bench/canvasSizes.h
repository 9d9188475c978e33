#pragma once

// The canvas sizes that every size-dependent figure is measured on.

#include <benchmark/benchmark.h>

inline void canvasSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160});
}
