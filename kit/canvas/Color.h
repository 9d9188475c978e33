#pragma once

#include <cstdint>

namespace kit {

// 0xRRGGBB: red in bits 16–23, green in 8–15, blue in 0–7.
using Color = std::uint32_t;

}  // namespace kit
