#include "kit/gui/KeyTranslation.h"

#include "kit/gui/KeyCodes.h"

namespace kit {

namespace {

// The code of each named key, before a modifier offset.
int namedCode(NamedKey named) {
    switch (named) {
        case NamedKey::None:
            return 0;
        case NamedKey::Backspace:
            return K_BS;
        case NamedKey::Tab:
        case NamedKey::Backtab:
            return K_TAB;
        case NamedKey::Return:
        case NamedKey::Enter:
            return K_CR;
        case NamedKey::Home:
            return K_HOME;
        case NamedKey::Up:
            return K_UP;
        case NamedKey::PageUp:
            return K_PGUP;
        case NamedKey::Left:
            return K_LEFT;
        case NamedKey::Clear:
            return K_MIDDLE;
        case NamedKey::Right:
            return K_RIGHT;
        case NamedKey::End:
            return K_END;
        case NamedKey::Down:
            return K_DOWN;
        case NamedKey::PageDown:
            return K_PGDN;
        case NamedKey::Insert:
            return K_INS;
        case NamedKey::Delete:
            return K_DEL;
        case NamedKey::Pause:
        case NamedKey::Break:
            return K_PAUSE;
        case NamedKey::Escape:
            return K_ESC;
        case NamedKey::F1:
        case NamedKey::F2:
        case NamedKey::F3:
        case NamedKey::F4:
        case NamedKey::F5:
        case NamedKey::F6:
        case NamedKey::F7:
        case NamedKey::F8:
        case NamedKey::F9:
        case NamedKey::F10:
        case NamedKey::F11:
        case NamedKey::F12:
            return K_F1 + (static_cast<int>(named) - static_cast<int>(NamedKey::F1));
        case NamedKey::Print:
        case NamedKey::SysReq:
            return K_Print;
        case NamedKey::Menu:
            return K_Menu;
    }
    return 0;
}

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
constexpr char32_t KEYPAD_OPERATORS[] = {'*', '+', '-', '.', '/'};

bool isPrintable(char32_t c) {
    return (c >= 32 && c <= 126) || (c >= 160 && c <= 255);
}

// The one modifier offset that counts, by precedence Ctrl, Alt, Sys, Shift.
int offsetFor(unsigned modifiers) {
    if (modifiers & MOD_CTRL) return K_CTRL_OFFSET;
    if (modifiers & MOD_ALT) return K_ALT_OFFSET;
    if (modifiers & MOD_SYS) return K_SYS_OFFSET;
    if (modifiers & MOD_SHIFT) return K_SHIFT_OFFSET;
    return 0;
}

// The character a main digit or punctuation key types without Shift on the US layout; c itself otherwise.
char32_t unshifted(char32_t c) {
    for (const ShiftedPair& pair : US_SHIFTED_PAIRS)
        if (static_cast<char32_t>(pair.shifted) == c) return static_cast<char32_t>(pair.unshifted);
    return c;
}

}  // namespace

int translateKey(NamedKey named, char32_t base, char32_t text, unsigned modifiers) {
    if (named != NamedKey::None) {
        // Backtab is Tab with Shift, whether or not the platform also reports the Shift modifier.
        if (named == NamedKey::Backtab) modifiers |= MOD_SHIFT;
        return namedCode(named) + offsetFor(modifiers);
    }

    if (modifiers & (MOD_CTRL | MOD_ALT | MOD_SYS)) {
        // The unshifted base: a letter upper case, a main digit or punctuation character taken back to the
        // unshifted one of its US pair; the keypad has no pairs.
        if (base >= 'a' && base <= 'z') base -= 'a' - 'A';
        if (!(modifiers & MOD_KEYPAD)) base = unshifted(base);
        if (!isPrintable(base)) return 0;
        return static_cast<int>(base) + offsetFor(modifiers);
    }

    if ((modifiers & MOD_KEYPAD) && (modifiers & MOD_SHIFT)) {
        for (char32_t op : KEYPAD_OPERATORS)
            if (op == base) return static_cast<int>(base) + K_SHIFT_OFFSET;
    }

    return isPrintable(text) ? static_cast<int>(text) : 0;
}

}  // namespace kit
