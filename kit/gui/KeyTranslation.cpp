#include "kit/gui/KeyTranslation.h"

#include "kit/gui/KeyCodes.h"

namespace kit {

namespace {

struct NamedKey {
    int qtKey;
    int code;
};

constexpr NamedKey NAMED_KEYS[] = {
    {Qt::Key_Backspace, K_BS}, {Qt::Key_Tab, K_TAB},       {Qt::Key_Backtab, K_TAB}, {Qt::Key_Return, K_CR},
    {Qt::Key_Enter, K_CR},     {Qt::Key_Home, K_HOME},     {Qt::Key_Up, K_UP},       {Qt::Key_PageUp, K_PGUP},
    {Qt::Key_Left, K_LEFT},    {Qt::Key_Clear, K_MIDDLE},  {Qt::Key_Right, K_RIGHT}, {Qt::Key_End, K_END},
    {Qt::Key_Down, K_DOWN},    {Qt::Key_PageDown, K_PGDN}, {Qt::Key_Insert, K_INS},  {Qt::Key_Delete, K_DEL},
    {Qt::Key_Pause, K_PAUSE},  {Qt::Key_Escape, K_ESC},    {Qt::Key_F1, K_F1},       {Qt::Key_F2, K_F1 + 1},
    {Qt::Key_F3, K_F1 + 2},    {Qt::Key_F4, K_F1 + 3},     {Qt::Key_F5, K_F1 + 4},   {Qt::Key_F6, K_F1 + 5},
    {Qt::Key_F7, K_F1 + 6},    {Qt::Key_F8, K_F1 + 7},     {Qt::Key_F9, K_F1 + 8},   {Qt::Key_F10, K_F1 + 9},
    {Qt::Key_F11, K_F1 + 10},  {Qt::Key_F12, K_F12},       {Qt::Key_Print, K_Print}, {Qt::Key_Menu, K_Menu},
    {Qt::Key_SysReq, K_Print},  // X11's Print Screen with Alt
};

// X11's Pause with Ctrl: the key symbol Break, for which Qt has no key.
constexpr unsigned XK_BREAK = 0xff6b;

// The digit and punctuation keys of the US layout: the character each types with Shift and the one without.
struct ShiftedPair {
    char shifted;
    char unshifted;
};

constexpr ShiftedPair US_SHIFTED_PAIRS[] = {
    {'!', '1'},  {'@', '2'}, {'#', '3'},  {'$', '4'}, {'%', '5'}, {'^', '6'}, {'&', '7'},
    {'*', '8'},  {'(', '9'}, {')', '0'},  {'_', '-'}, {'+', '='}, {'{', '['}, {'}', ']'},
    {'|', '\\'}, {':', ';'}, {'"', '\''}, {'<', ','}, {'>', '.'}, {'?', '/'}, {'~', '`'},
};

// The keypad keys whose shifted state types no character of their own.
constexpr int KEYPAD_OPERATORS[] = {Qt::Key_Asterisk, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Slash};

bool isPrintable(char32_t c) {
    return (c >= 32 && c <= 126) || (c >= 160 && c <= 255);
}

// The one modifier offset that counts, by precedence Ctrl, Alt, Sys, Shift.
int offsetFor(unsigned modifiers) {
    if (modifiers & KEY_CTRL) return K_CTRL_OFFSET;
    if (modifiers & KEY_ALT) return K_ALT_OFFSET;
    if (modifiers & KEY_SYS) return K_SYS_OFFSET;
    if (modifiers & KEY_SHIFT) return K_SHIFT_OFFSET;
    return 0;
}

// The character a main digit or punctuation key types without Shift on the US layout; c itself otherwise.
int unshifted(int c) {
    for (const ShiftedPair& pair : US_SHIFTED_PAIRS)
        if (pair.shifted == c) return pair.unshifted;
    return c;
}

}  // namespace

int translateKey(int qtKey, char32_t text, unsigned modifiers, unsigned nativeKey) {
    if (qtKey == 0 && nativeKey == XK_BREAK) return K_PAUSE + offsetFor(modifiers);
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.qtKey != qtKey) continue;
        // Backtab is Tab with Shift, whether or not the toolkit also reports the Shift modifier.
        if (qtKey == Qt::Key_Backtab) modifiers |= KEY_SHIFT;
        return named.code + offsetFor(modifiers);
    }

    if (modifiers & (KEY_CTRL | KEY_ALT | KEY_SYS)) {
        // The unshifted base: Qt's key value, which for an ASCII key is its character (letters upper case),
        // taken back to the unshifted one of its US pair; the keypad has no pairs.
        int base = qtKey;
        if (base >= 'a' && base <= 'z') base -= 'a' - 'A';
        if (!(modifiers & KEY_KEYPAD)) base = unshifted(base);
        if (!isPrintable(static_cast<char32_t>(base))) return 0;
        return base + offsetFor(modifiers);
    }

    if ((modifiers & KEY_KEYPAD) && (modifiers & KEY_SHIFT)) {
        for (int op : KEYPAD_OPERATORS)
            if (op == qtKey) return qtKey + K_SHIFT_OFFSET;
    }

    return isPrintable(text) ? static_cast<int>(text) : 0;
}

}  // namespace kit
