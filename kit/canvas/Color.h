#pragma once

#include <cstdint>

namespace kit {

// 0xRRGGBB: red in bits 16–23, green in 8–15, blue in 0–7.
using Color = std::uint32_t;

enum class WriteMode { Replace, Xor };

// Mark shapes by the kit's numbering; a new canvas starts with Star of size 10.
enum class MarkType { Star = 1, Box = 4 };

}  // namespace kit
