#pragma once

// The status text that pointer events deliver (Handlers.h), made from the platform-neutral facts.

#include "kit/gui/Handlers.h"

namespace kit {

// Fills status (STATUS_LENGTH characters and a terminator) from ModifierBit and ButtonBit values.
void fillStatus(char* status, unsigned modifiers, unsigned buttonsHeld, bool doubleClick);

}  // namespace kit
