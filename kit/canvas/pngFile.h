#pragma once

// A PNG file of 32-bit pixels (PixelBuffer.h), their top byte the alpha: 8-bit RGBA, no filter, the image data
// in stored deflate blocks. For the clipboard where the platform offers no PNG writer of its own; a picture
// with a transparent ground is a few megabytes, which the clipboard holds for a paste.

#include <cstdint>
#include <string>

#include "kit/canvas/PixelBuffer.h"

namespace kit {

// The file's bytes; empty for a buffer without pixels.
std::string pngFile(const PixelBuffer& pixels);

// The checksums the format asks for, over bytes that follow a running value (the start value by default).
std::uint32_t crc32(const std::string& bytes, std::uint32_t running = 0);
std::uint32_t adler32(const std::string& bytes, std::uint32_t running = 1);

}  // namespace kit
