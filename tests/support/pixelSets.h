#pragma once

// Sets of device pixels, (x, y) with rows counting down, to compare what was drawn with what a rule gives.

#include <QImage>
#include <functional>
#include <set>
#include <utility>

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

// Every pixel from (x0, y0) to (x1, y1), both corners included.
PointSet rectangle(int x0, int y0, int x1, int y1);

// The pixels of the image's area for which in(x, y) holds.
PointSet where(const QImage& image, const std::function<bool(int, int)>& in);

// The pixels of the image that are not white (the alpha byte is not looked at).
PointSet nonWhite(const QImage& image);
