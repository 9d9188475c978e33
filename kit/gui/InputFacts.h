#pragma once

// What a backend reports of an input event, in the kit's own terms: the modifiers and pointer buttons held,
// the button that changed, and the keys that type no character of their own. The dispatch rules turn these
// facts into the values the handlers receive.

namespace kit {

enum ModifierBit : unsigned {
    MOD_SHIFT = 1,
    MOD_CTRL = 2,
    MOD_ALT = 4,
    MOD_SYS = 8,      // the logo key
    MOD_KEYPAD = 16,  // the key is on the numeric keypad
};

enum ButtonBit : unsigned {
    BUTTON_LEFT = 1,
    BUTTON_MIDDLE = 2,
    BUTTON_RIGHT = 4,
    BUTTON_X1 = 8,  // the extra buttons, back and forward
    BUTTON_X2 = 16,
};

// The pointer button that was pressed or released; None for one the kit does not report.
enum class Button { None, Left, Middle, Right, X1, X2 };

// The keys a backend names because they type no character (or one the kit does not take, such as Return's).
enum class NamedKey {
    None,  // a key known by its character, or not known at all
    Backspace,
    Tab,
    Backtab,  // Tab with Shift, as some platforms report it
    Return,
    Enter,  // the keypad's
    Home,
    Up,
    PageUp,
    Left,
    Clear,  // the keypad's 5 without Num Lock
    Right,
    End,
    Down,
    PageDown,
    Insert,
    Delete,
    Pause,
    Break,  // Pause with Ctrl
    Escape,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Print,
    SysReq,  // Print with Alt
    Menu,
};

}  // namespace kit
