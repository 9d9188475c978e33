#include "kit/gui/qt/x11/keySymbol.h"

namespace kit::x11 {

namespace {

// X11's Pause with Ctrl: the key symbol Break, for which Qt has no key.
constexpr unsigned XK_BREAK = 0xff6b;

}  // namespace

NamedKey namedKeyOfSymbol(unsigned symbol) {
    return symbol == XK_BREAK ? NamedKey::Break : NamedKey::None;
}

}  // namespace kit::x11
