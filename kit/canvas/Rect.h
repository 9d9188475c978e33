#pragma once

// A rectangle of device pixels, rows counting down, with inclusive bounds: columns left … right, rows
// top … bottom. A rectangle with a reversed bound holds no pixel; the default one is such.

#include <algorithm>

namespace kit {

struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;

    bool isEmpty() const { return left > right || top > bottom; }

    // The pixels in both; empty when they share none.
    Rect intersected(const Rect& other) const {
        if (isEmpty() || other.isEmpty()) return {};
        const Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                     std::min(bottom, other.bottom)};
        return r.isEmpty() ? Rect() : r;
    }
};

}  // namespace kit
