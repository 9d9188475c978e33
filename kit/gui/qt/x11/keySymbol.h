#pragma once

// The X key symbols that Qt reports by number alone (nativeVirtualKey() with key() 0), as the kit's keys.

#include "kit/gui/InputFacts.h"

namespace kit::x11 {

// NamedKey::None for a symbol the kit has no name for.
NamedKey namedKeyOfSymbol(unsigned symbol);

}  // namespace kit::x11
