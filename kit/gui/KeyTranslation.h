#pragma once

// From the facts of a key press to the kit's key code (KeyCodes.h).

#include "kit/gui/InputFacts.h"

namespace kit {

// named: the key's name when it has one; base: otherwise the character the key stands for without Shift as the
// platform names it (a letter upper case), 0 when it has none; text: the character the press typed (Shift and
// Caps Lock applied), 0 when none; modifiers: ModifierBit.
// Returns the key code, or 0 when the press reports nothing (a modifier key alone, Caps Lock, Num Lock, a
// dead key, a key without a code).
int translateKey(NamedKey named, char32_t base, char32_t text, unsigned modifiers);

}  // namespace kit
