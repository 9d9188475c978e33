#pragma once

// Windows' input as the kit's platform-neutral facts (kit/gui/InputFacts.h): the one place where virtual keys,
// key messages, modifier states and mouse buttons are translated.

#include "kit/gui/win32/windowsApi.h"

#include <string>

#include "kit/gui/InputFacts.h"

namespace kit {

class Element;

namespace win32 {

// The keys Windows names by a virtual key that types no character of its own; NamedKey::None for the others.
// extended: the key message's extended-key flag (the keypad's Enter is Return's extended twin).
constexpr NamedKey namedKey(WPARAM virtualKey, bool extended) {
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + static_cast<int>(virtualKey - VK_F1));
    switch (virtualKey) {
        case VK_BACK:
            return NamedKey::Backspace;
        case VK_TAB:
            return NamedKey::Tab;
        case VK_RETURN:
            return extended ? NamedKey::Enter : NamedKey::Return;
        case VK_HOME:
            return NamedKey::Home;
        case VK_UP:
            return NamedKey::Up;
        case VK_PRIOR:
            return NamedKey::PageUp;
        case VK_LEFT:
            return NamedKey::Left;
        case VK_CLEAR:
            return NamedKey::Clear;
        case VK_RIGHT:
            return NamedKey::Right;
        case VK_END:
            return NamedKey::End;
        case VK_DOWN:
            return NamedKey::Down;
        case VK_NEXT:
            return NamedKey::PageDown;
        case VK_INSERT:
            return NamedKey::Insert;
        case VK_DELETE:
            return NamedKey::Delete;
        case VK_PAUSE:
            return NamedKey::Pause;
        case VK_CANCEL:  // Pause with Ctrl, as Windows reports it
            return NamedKey::Break;
        case VK_ESCAPE:
            return NamedKey::Escape;
        case VK_SNAPSHOT:
            return NamedKey::Print;
        case VK_APPS:
            return NamedKey::Menu;
        default:
            return NamedKey::None;
    }
}

// The character a keypad key stands for, 0 for a key that is not on the keypad's digits and operators.
constexpr char32_t keypadBase(WPARAM virtualKey) {
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return U'0' + static_cast<char32_t>(virtualKey - VK_NUMPAD0);
    switch (virtualKey) {
        case VK_MULTIPLY:
            return U'*';
        case VK_ADD:
            return U'+';
        case VK_SUBTRACT:
            return U'-';
        case VK_DECIMAL:
            return U'.';
        case VK_DIVIDE:
            return U'/';
        default:
            return 0;
    }
}

// The keys that only modify others, or lock a state: they report nothing of their own.
constexpr bool isModifierKey(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT:
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL:
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

// A key message as Windows gives it, with the state around it.
struct KeyMessage {
    WPARAM virtualKey = 0;
    bool extended = false;  // the message's extended-key flag (the keypad's Enter is Return's extended twin)
    bool released = false;  // a key up: only Print Screen's counts, as Windows gives programs no press of it
    unsigned held = 0;      // the modifiers held (heldModifiers())
    bool rightAlt = false;  // the right Alt key (VK_RMENU) is down
    UINT mapped = 0;        // MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR): the high bit marks a dead key
    std::u32string typed;   // the characters of the press's character messages, in order
};

// What the kit takes from a key message (the arguments of dispatch::key); all zero when the message reports
// nothing. AltGr, which Windows gives as the right Alt key with Ctrl, counts as the character it types.
struct KeyFacts {
    NamedKey named = NamedKey::None;
    char32_t base = 0;
    char32_t text = 0;
    unsigned modifiers = 0;
};

KeyFacts keyFacts(const KeyMessage& key);

// The modifiers held now (Shift, Ctrl, Alt and the logo key as Sys).
unsigned heldModifiers();
// The modifiers of a mouse message: Shift and Ctrl from its wParam, Alt and the logo key as held now.
unsigned pointerModifiers(WPARAM wParam);
// The buttons a mouse message's wParam holds.
unsigned buttonBits(WPARAM wParam);

// Handles a key message for the element that has the focus; false for a message that is not a key's.
// A key down takes its character messages from the queue (only those: no key message behind them), so that
// each press reaches the kit once; what the kit does not know is dropped. Alt and F10 are never handed on, so
// the window never enters menu mode (nor beeps); Alt+F4 asks the window to close.
bool handleKeyMessage(Element* element, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win32
}  // namespace kit
