#pragma once

// Text is the one thing the platform rasterises for the raster surface: the backend turns a text into a glyph
// mask, which the surface then writes like any other shape. Defined by each backend (qt/Glyphs.cpp,
// win32/Glyphs.cpp).

#include <string>

#include "kit/canvas/Font.h"
#include "kit/canvas/GlyphMask.h"
#include "kit/canvas/Rect.h"

namespace kit {

// Rasterises text in the font at pixelHeight with its base-left point at (0, 0): the glyphs start at column 0
// and the baseline runs along the top edge of row 0. The mask covers the part of the text's box (its glyphs
// with room for overhangs, underline and strikeout) that lies within area, given in the same coordinates, and
// false, with the mask untouched, when that part is empty or the platform has no fonts.
bool drawGlyphs(const std::string& text, const Font& font, int pixelHeight, const Rect& area, GlyphMask& mask);

}  // namespace kit
