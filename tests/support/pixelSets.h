#pragma once

// Sets of device pixels, (x, y) with rows counting down, to compare what was drawn with what a rule gives.

#include <QImage>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

#include "kit/canvas/PixelImage.h"

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

// Every pixel from (x0, y0) to (x1, y1), both corners included.
PointSet rectangle(int x0, int y0, int x1, int y1);

// The pixels of the image's area for which in(x, y) holds.
PointSet where(const QImage& image, const std::function<bool(int, int)>& in);

// The pixels of the image that are not white (the alpha byte is not looked at).
PointSet nonWhite(const QImage& image);

// The 32 bits stored for a pixel of a 32-bit image; QImage::pixel() would report 0xFF in the top byte of an
// RGB32 image whatever is stored there.
std::uint32_t storedBits(const QImage& image, int x, int y);

// The pixels whose stored bits differ between two 32-bit images of one size.
PointSet differing(const QImage& a, const QImage& b);
PointSet differing(const kit::PixelImage& a, const kit::PixelImage& b);

// The pixels a star mark of the given size covers about (x, y): the plus and the cross of half size size / 2.
PointSet starMark(int x, int y, int size);
