#pragma once

// Writes pixels as a binary PPM (P6), the format the picture tests read back: pixelAt(x, y) gives 0x..RRGGBB
// (the top byte is ignored) for column x and row y, from the top.

#include <cstdint>
#include <cstdio>
#include <vector>

template <class PixelAt>
bool writePpm(const char* path, int width, int height, PixelAt pixelAt) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixelAt(x, y);
            row[std::size_t(x) * 3] = (p >> 16) & 0xFF;
            row[std::size_t(x) * 3 + 1] = (p >> 8) & 0xFF;
            row[std::size_t(x) * 3 + 2] = p & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
}
