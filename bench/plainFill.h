#pragma once

// The floor of every figure that writes a whole canvas: one colour stored into each pixel of a buffer once,
// with the widest stores that the processor has, in a plain loop (no toolkit, no clipping, no shapes).

#include <cstddef>
#include <cstdint>

void plainFill(std::uint32_t* pixels, std::size_t count, std::uint32_t value);
