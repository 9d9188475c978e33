#pragma once

// The GDI font for a canvas font at a given pixel height: the face by name, "Courier" as "Courier New" with fixed
// pitch (Linux draws Courier with Liberation Mono, which has Courier New's metrics), "Times" and "Helvetica" as
// Windows' faces of the same metrics, the style bits, and no antialiasing.

#include "kit/gui/win32/windowsApi.h"

#include "kit/canvas/Font.h"

namespace kit {

// The caller deletes the font (DeleteObject).
HFONT gdiFont(const Font& font, int pixelHeight);

}  // namespace kit
