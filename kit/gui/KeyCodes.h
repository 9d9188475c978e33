#pragma once

// The kit's key numbering. A printable key gives its character (after Shift and Caps Lock); the other keys
// have fixed codes; at most one modifier offset is added to the key's unshifted base code (for a letter the
// upper-case letter), by the precedence Ctrl, Alt, Sys, Shift. Shift counts only for keys whose shifted state
// types no character of its own: the named keys and the keypad operators.

namespace kit {

constexpr int K_BS = 8;
constexpr int K_TAB = 9;
constexpr int K_CR = 13;
constexpr int K_SP = 32;
constexpr int K_HOME = 129;
constexpr int K_UP = 130;
constexpr int K_PGUP = 131;
constexpr int K_LEFT = 132;
constexpr int K_MIDDLE = 133;
constexpr int K_RIGHT = 134;
constexpr int K_END = 135;
constexpr int K_DOWN = 136;
constexpr int K_PGDN = 137;
constexpr int K_INS = 138;
constexpr int K_DEL = 139;
constexpr int K_PAUSE = 140;
constexpr int K_ESC = 141;
constexpr int K_F1 = 143;  // F1 … F12 are 143 … 154
constexpr int K_F12 = 154;
constexpr int K_Print = 155;
constexpr int K_Menu = 156;

constexpr int K_SHIFT_OFFSET = 256;
constexpr int K_CTRL_OFFSET = 512;
constexpr int K_ALT_OFFSET = 768;
constexpr int K_SYS_OFFSET = 1024;

constexpr int shiftKey(int base) {
    return base + K_SHIFT_OFFSET;
}
constexpr int ctrlKey(int base) {
    return base + K_CTRL_OFFSET;
}
constexpr int altKey(int base) {
    return base + K_ALT_OFFSET;
}
constexpr int sysKey(int base) {
    return base + K_SYS_OFFSET;
}

constexpr int K_plus = '+';
constexpr int K_minus = '-';
constexpr int K_f = 'f';
constexpr int K_H = 'H';
constexpr int K_h = 'h';
constexpr int K_cC = ctrlKey('C');
constexpr int K_cI = ctrlKey('I');
constexpr int K_cP = ctrlKey('P');
constexpr int K_cQ = ctrlKey('Q');
constexpr int K_sPlus = shiftKey('+');

}  // namespace kit
