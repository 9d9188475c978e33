#pragma once

// The pixels that a text's glyphs cover, as the platform rasterises them without antialiasing: a rectangle of
// width × height pixels, placed relative to the text's base-left point, one byte a pixel.

#include <cstdint>
#include <vector>

namespace kit {

struct GlyphMask {
    int left = 0;  // the mask's first column, from the base-left point's column
    int top = 0;   // the mask's first row, from the base-left point's row (rows count down)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width × height, row after row: 0 where no glyph is, 1 where one is
};

}  // namespace kit
