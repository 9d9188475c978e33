#include "bench/plainFill.h"

// One copy of the loop per vector width, picked at run time for the processor the benchmark runs on: with
// 16-byte stores alone this machine's caches take half of what they can. A Windows program has no such pick
// (no ifunc): there the loop is built for the baseline processor, as the program itself is.
#if defined(__ELF__)
#define FILL_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define FILL_CLONES
#endif

FILL_CLONES void plainFill(std::uint32_t* pixels, std::size_t count, std::uint32_t value) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] = value;
}
