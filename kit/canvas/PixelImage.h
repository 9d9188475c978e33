#pragma once

// 32-bit pixels of a canvas drawn in memory, owned: what an image target draws on and what tests and the
// benchmark read back. A plain value: copies hold their own pixels and compare pixel by pixel.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/canvas/PixelBuffer.h"

namespace kit {

class PixelImage {
  public:
    PixelImage() = default;
    // width × height pixels of one value; no pixels at all when either side is not positive.
    PixelImage(int width, int height, std::uint32_t value)
        : width_(width > 0 && height > 0 ? width : 0),
          height_(width > 0 && height > 0 ? height : 0),
          pixels_(std::size_t(width_) * std::size_t(height_), value) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return pixels_.empty(); }
    // The stored pixel, 0xFFRRGGBB, of column x and row y (from the top).
    std::uint32_t pixel(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    // A view to draw through; valid until the image is assigned anew or destroyed.
    PixelBuffer buffer() { return {width_, height_, width_, isEmpty() ? nullptr : pixels_.data()}; }

    bool operator==(const PixelImage& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }
    bool operator!=(const PixelImage& other) const { return !(*this == other); }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace kit
