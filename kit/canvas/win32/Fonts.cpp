/*
 * Builds a GDI font from a canvas font. It maps three common face names to Windows faces and the
 * style bits to weight, italic, underline and strikeout.
 */
#include "kit/canvas/win32/Fonts.h"

#include <string>

#include "kit/gui/win32/wideText.h"

namespace kit {

namespace {

// Whole names are compared without regard to case: "courier" matches, "Courier New" does not.
bool sameFace(const std::string& a, const char* b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b, -1) == CSTR_EQUAL;
}

}  // namespace

HFONT gdiFont(const Font& font, int pixelHeight) {
    std::wstring face = wideText(font.face);
    BYTE family = FF_DONTCARE | DEFAULT_PITCH;
    if (sameFace(font.face, "Courier")) {
        face = L"Courier New";
        family = FF_MODERN | FIXED_PITCH;
    } else if (sameFace(font.face, "Times")) {
        face = L"Times New Roman";
        family = FF_ROMAN | VARIABLE_PITCH;
    } else if (sameFace(font.face, "Helvetica")) {
        face = L"Arial";
        family = FF_SWISS | VARIABLE_PITCH;
    }
    // A negative height is the em height in pixels, as the kit's pixel size means it.
    return CreateFontW(-pixelHeight, 0, 0, 0, (font.style & 1) ? FW_BOLD : FW_NORMAL, (font.style & 2) != 0,
                       (font.style & 4) != 0, (font.style & 8) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, family, face.substr(0, LF_FACESIZE - 1).c_str());
}

}  // namespace kit
