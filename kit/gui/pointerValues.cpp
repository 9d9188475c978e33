#include "kit/gui/pointerValues.h"

#include <cmath>

#include "kit/gui/pixelLimits.h"

namespace kit {

char buttonChar(Button button) {
    switch (button) {
        case Button::Left:
            return '1';
        case Button::Middle:
            return '2';
        case Button::Right:
            return '3';
        case Button::X1:
            return '4';
        case Button::X2:
            return '5';
        case Button::None:
            break;
    }
    return 0;
}

// Pointer positions reach the handlers as whole pixels within ±FAR_PIXEL, with room for the arithmetic the
// handlers do on them (flipping a row, differences); a farther position, which no int could hold, keeps its side
// of the canvas.
int pointerPixel(double coordinate) {
    const double floored = std::floor(coordinate);
    if (!(floored > -FAR_PIXEL)) return -FAR_PIXEL;  // also NaN
    if (floored > FAR_PIXEL) return FAR_PIXEL;
    return static_cast<int>(floored);
}

float wheelNotches(int turn) {
    return static_cast<float>(turn / 120.0);
}

}  // namespace kit
