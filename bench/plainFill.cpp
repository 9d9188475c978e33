#include "bench/plainFill.h"

// One copy of the loop per vector width, picked at run time for the processor the benchmark runs on: with
// 16-byte stores alone this machine's caches take half of what they can.
__attribute__((target_clones("avx512f", "avx2", "default"))) void plainFill(std::uint32_t* pixels, std::size_t count,
                                                                            std::uint32_t value) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] = value;
}
