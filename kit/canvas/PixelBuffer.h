#pragma once

// A view of 32-bit pixels, 0xFFRRGGBB (red in bits 16–23), row after row from the top; the pixels are not
// owned. A buffer without pixels has a null pointer and sides of 0.

#include <cstdint>

namespace kit {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::int64_t stride = 0;  // in pixels, from one row to the next
    std::uint32_t* pixels = nullptr;
};

}  // namespace kit
