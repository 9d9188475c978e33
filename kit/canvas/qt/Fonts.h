#pragma once

// The toolkit font for a canvas font at a given pixel height: the face by name, "Courier" (and "Times",
// "Helvetica") with a style hint so the fixed-pitch (serif, sans) substitute is found when the name itself is
// missing, the style bits, and no antialiasing.

#include <QFont>

#include "kit/canvas/Font.h"

namespace kit {

QFont qtFont(const Font& font, int pixelHeight);

}  // namespace kit
