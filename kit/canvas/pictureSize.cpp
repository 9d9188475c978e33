#include "kit/canvas/pictureSize.h"

#include <cstdint>

namespace kit {

namespace {

// Far beyond any screen, and small enough that a bitmap of the picture (4 bytes a pixel) stays below 256 MiB.
constexpr int LARGEST_SIDE = 1 << 15;
constexpr std::int64_t LARGEST_AREA = std::int64_t(1) << 26;

// A whole number of decimal digits and nothing else; false when empty or beyond LARGEST_SIDE.
bool parseSide(const std::string& text, std::size_t begin, std::size_t end, int& value) {
    if (begin >= end) return false;
    std::int64_t v = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > LARGEST_SIDE) return false;
    }
    value = int(v);
    return true;
}

}  // namespace

bool pictureSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string::npos || !parseSide(text, 0, x, w) || !parseSide(text, x + 1, text.size(), h)) return false;
    if (w == 0 || h == 0 || std::int64_t(w) * h > LARGEST_AREA) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace kit
