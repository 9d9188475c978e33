#pragma once

// From what the toolkit reports for a key press to the kit's key code (KeyCodes.h). Pure: Qt's key values
// come from its namespace header only, so the rule is tested without a display.

#include <QtCore/qnamespace.h>

namespace kit {

// The modifier state of a key press as the translation sees it.
enum KeyModifierBit : unsigned {
    KEY_SHIFT = 1,
    KEY_CTRL = 2,
    KEY_ALT = 4,
    KEY_SYS = 8,  // the logo key; Qt's Meta modifier on Linux and Windows
    KEY_KEYPAD = 16,
};

// qtKey: the event's key(); text: the first character of its text() (0 when empty); modifiers: KeyModifierBit;
// nativeKey: its nativeVirtualKey(), an X key symbol under X11 and Wayland, looked at only when Qt knows no key.
// Returns the key code, or 0 when the press reports nothing (a modifier key alone, Caps Lock, Num Lock, a
// dead key, a key without a code).
int translateKey(int qtKey, char32_t text, unsigned modifiers, unsigned nativeKey);

}  // namespace kit
