#pragma once

#include <string>

namespace kit {

// A canvas's text font as the kit names it; the toolkit's font is made from it where text is drawn.
struct Font {
    std::string face = "Helvetica";
    int style = 0;  // bits: 1 bold, 2 italic, 4 underline, 8 strikeout
    int size = 12;  // points when positive, pixels when negative
};

}  // namespace kit
