#pragma once

// The values that pointer events give the handlers: the button's character, whole pixels, wheel notches.

#include "kit/gui/InputFacts.h"

namespace kit {

// '1' left, '2' middle, '3' right, '4' and '5' the extra buttons; 0 for Button::None.
char buttonChar(Button button);

// The whole pixel that holds a position given in pixels (fractions from dense screens): the floor, kept
// within ±FAR_PIXEL (pixelLimits.h).
int pointerPixel(double coordinate);

// Notches turned, +1 for each notch away from the user, from the platform's 120ths of a notch; fine wheels
// give fractions.
float wheelNotches(int turn);

}  // namespace kit
