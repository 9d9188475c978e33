#pragma once

// The canvas's pixel format on Windows: a DIB section of 32-bit pixels, rows from the top, 0xFFRRGGBB as the
// raster core writes them; the canvas window and the glyph bitmap both draw into one.

#include "kit/gui/win32/windowsApi.h"

#include <cstdint>

namespace kit {

// A new width × height section (zeroed by Windows), its pixels in bits; nullptr when it cannot be made.
inline HBITMAP dibSection(int width, int height, std::uint32_t*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    // The device context matters only for palette colours, which a 32-bit section has none of.
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bits = section ? static_cast<std::uint32_t*>(pixels) : nullptr;
    return section;
}

}  // namespace kit
