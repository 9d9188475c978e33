#pragma once

// The X key symbols (Qt's nativeVirtualKey() under X11 and Wayland) that tell the kit more than Qt's key does.

#include "kit/gui/InputFacts.h"

namespace kit::x11 {

// NamedKey::None for a symbol the kit has no name for.
NamedKey namedKeyOfSymbol(unsigned symbol);

// Whether the symbol is one of the keypad's (KP_Space to KP_Equal: its digits, operators, Enter and the keys
// it types without Num Lock).
bool isKeypadSymbol(unsigned symbol);

}  // namespace kit::x11
