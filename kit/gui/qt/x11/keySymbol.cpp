#include "kit/gui/qt/x11/keySymbol.h"

namespace kit::x11 {

namespace {

// X11's Pause with Ctrl: the key symbol Break, for which Qt has no key.
constexpr unsigned XK_BREAK = 0xff6b;
constexpr unsigned XK_KP_SPACE = 0xff80;
constexpr unsigned XK_KP_EQUAL = 0xffbd;

}  // namespace

NamedKey namedKeyOfSymbol(unsigned symbol) {
    return symbol == XK_BREAK ? NamedKey::Break : NamedKey::None;
}

bool isKeypadSymbol(unsigned symbol) {
    return symbol >= XK_KP_SPACE && symbol <= XK_KP_EQUAL;
}

}  // namespace kit::x11
