#pragma once

#include "kit/canvas/Color.h"
#include "kit/canvas/Font.h"

namespace kit {

enum class WriteMode { Replace, Xor };

// Mark shapes by the kit's numbering; a new canvas starts with Star of size 10.
enum class MarkType { Star = 1, Box = 4 };

// A canvas's drawing attributes, with the values that a new canvas starts with.
struct DrawState {
    Color background = 0xFFFFFF;
    Color foreground = 0x000000;
    WriteMode writeMode = WriteMode::Replace;
    MarkType markType = MarkType::Star;
    int markSize = 10;
    Font font;
};

}  // namespace kit
