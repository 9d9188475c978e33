/*
 * Checks translateKey, which turns a key press reported by a backend into one integer code. The
 * press is given as a named key, the key's base character, the character it typed, and modifier
 * bits. One table is walked in a single test, and each row is labelled for failures. Printable
 * keys give the typed character. Named keys have codes from 129 up. One modifier offset is added:
 * Shift 256, Ctrl 512, Alt 768, Sys 1024.
 */
#include "kit/gui/KeyTranslation.h"

#include <gtest/gtest.h>

namespace {

using namespace kit;

// Shorthand for rows whose key reports only characters, or nothing at all.
constexpr NamedKey NONE = NamedKey::None;

struct KeyCase {
    // Printed with a failing expectation, since every row runs inside one test.
    const char* what;
    // Home, Up, F1 and the like; NONE when the key stands for a character.
    NamedKey named;
    // The key's own character, a letter in upper case; under Ctrl, Alt or Sys the code is built
    // from this, as 'Q' (81) + 512 = 593 for ctrl+q.
    char32_t base;
    // The character typed, with Shift and Caps Lock applied, and a control character under Ctrl;
    // printable keys without Ctrl, Alt or Sys give this one.
    char32_t text;
    // MOD_ bits; MOD_KEYPAD marks keypad keys, whose operators take Shift's 256 but whose digits
    // do not.
    unsigned modifiers;
    // 0 for presses that yield nothing: bare modifiers, lock and dead keys, and characters beyond
    // Latin-1.
    int expected;
};

// The facts of each key press (its name, or the character it stands for and the one it typed; modifiers) as a
// backend reports them, and the code it must give.
const KeyCase KEY_CASES[] = {
    // Printable keys: the character typed, Shift and Caps Lock already in it.
    {"r", NONE, 'R', 'r', 0, 114},
    {"shift+r", NONE, 'R', 'R', MOD_SHIFT, 82},
    {"r with Caps Lock", NONE, 'R', 'R', 0, 82},
    {"shift+r with Caps Lock", NONE, 'R', 'r', MOD_SHIFT, 114},
    {"shift+f", NONE, 'F', 'F', MOD_SHIFT, 70},
    {"plus, a shifted key", NONE, '+', '+', MOD_SHIFT, 43},
    {"the = key", NONE, '=', '=', 0, 61},
    {"minus", NONE, '-', '-', 0, 45},
    {"space", NONE, ' ', ' ', 0, 32},
    {"shift+space", NONE, ' ', ' ', MOD_SHIFT, 32},
    {"c cedilla on another layout", NONE, 0xC7, 0xE7, 0, 0xE7},
    {"a character beyond Latin-1", NONE, 0, 0x20AC, 0, 0},
    // The keypad: operators and digits give their characters; Shift adds 256 to an operator only.
    {"KP_Add", NONE, '+', '+', MOD_KEYPAD, 43},
    {"KP_Subtract", NONE, '-', '-', MOD_KEYPAD, 45},
    {"shift+KP_Add", NONE, '+', '+', MOD_SHIFT | MOD_KEYPAD, 299},
    {"shift+KP_Multiply", NONE, '*', '*', MOD_SHIFT | MOD_KEYPAD, 298},
    {"shift+KP_Divide", NONE, '/', '/', MOD_SHIFT | MOD_KEYPAD, 303},
    {"shift+KP_Decimal", NONE, '.', '.', MOD_SHIFT | MOD_KEYPAD, 302},
    {"KP_7 with Num Lock", NONE, '7', '7', MOD_KEYPAD, 55},
    {"KP_7 without Num Lock", NamedKey::Home, 0, 0, MOD_KEYPAD, 129},
    {"KP_5 without Num Lock", NamedKey::Clear, 0, 0, MOD_KEYPAD, 133},
    {"KP_Enter", NamedKey::Enter, 0, '\r', MOD_KEYPAD, 13},
    // Named keys, alone and with one modifier offset.
    {"BackSpace", NamedKey::Backspace, 0, '\b', 0, 8},
    {"Tab", NamedKey::Tab, 0, '\t', 0, 9},
    {"shift+Tab", NamedKey::Backtab, 0, 0, MOD_SHIFT, 265},
    {"Backtab without the Shift bit", NamedKey::Backtab, 0, 0, 0, 265},
    {"ctrl+shift+Tab", NamedKey::Backtab, 0, 0, MOD_CTRL | MOD_SHIFT, 521},
    {"Return", NamedKey::Return, 0, '\r', 0, 13},
    {"Escape", NamedKey::Escape, 0, 0x1B, 0, 141},
    {"Home", NamedKey::Home, 0, 0, 0, 129},
    {"Up", NamedKey::Up, 0, 0, 0, 130},
    {"Prior", NamedKey::PageUp, 0, 0, 0, 131},
    {"Left", NamedKey::Left, 0, 0, 0, 132},
    {"Right", NamedKey::Right, 0, 0, 0, 134},
    {"End", NamedKey::End, 0, 0, 0, 135},
    {"Down", NamedKey::Down, 0, 0, 0, 136},
    {"Next", NamedKey::PageDown, 0, 0, 0, 137},
    {"Insert", NamedKey::Insert, 0, 0, 0, 138},
    {"Delete", NamedKey::Delete, 0, 0x7F, 0, 139},
    {"Pause", NamedKey::Pause, 0, 0, 0, 140},
    {"F1", NamedKey::F1, 0, 0, 0, 143},
    {"F7", NamedKey::F7, 0, 0, 0, 149},
    {"F12", NamedKey::F12, 0, 0, 0, 154},
    {"Print", NamedKey::Print, 0, 0, 0, 155},
    {"Menu", NamedKey::Menu, 0, 0, 0, 156},
    {"shift+Up", NamedKey::Up, 0, 0, MOD_SHIFT, 386},
    {"shift+Left", NamedKey::Left, 0, 0, MOD_SHIFT, 388},
    {"shift+Down", NamedKey::Down, 0, 0, MOD_SHIFT, 392},
    {"ctrl+Up", NamedKey::Up, 0, 0, MOD_CTRL, 642},
    {"ctrl+Down", NamedKey::Down, 0, 0, MOD_CTRL, 648},
    {"ctrl+shift+Left: Ctrl wins", NamedKey::Left, 0, 0, MOD_CTRL | MOD_SHIFT, 644},
    {"alt+F4", NamedKey::F4, 0, 0, MOD_ALT, 914},
    {"super+Home", NamedKey::Home, 0, 0, MOD_SYS, 1153},
    {"alt+Print, which X11 reports as Sys_Req", NamedKey::SysReq, 0, 0, MOD_ALT, 923},
    // Ctrl, Alt and Sys: the key's base (a letter upper case) plus one offset, by precedence.
    {"ctrl+q", NONE, 'Q', 0x11, MOD_CTRL, 593},
    {"ctrl+shift+q", NONE, 'Q', 0x11, MOD_CTRL | MOD_SHIFT, 593},
    {"ctrl+alt+q", NONE, 'Q', 0x11, MOD_CTRL | MOD_ALT, 593},
    {"ctrl+c", NONE, 'C', 0x03, MOD_CTRL, 579},
    {"ctrl+shift+c", NONE, 'C', 0x03, MOD_CTRL | MOD_SHIFT, 579},
    {"ctrl+i", NONE, 'I', '\t', MOD_CTRL, 585},
    {"ctrl+p", NONE, 'P', 0x10, MOD_CTRL, 592},
    // A main digit or punctuation key: its unshifted character on the US layout, whatever Shift does.
    {"ctrl+plus: the = key with Shift", NONE, '+', '+', MOD_CTRL | MOD_SHIFT, 573},
    {"ctrl+=", NONE, '=', '=', MOD_CTRL, 573},
    {"ctrl+shift+1", NONE, '!', '!', MOD_CTRL | MOD_SHIFT, 561},
    {"ctrl+1", NONE, '1', '1', MOD_CTRL, 561},
    {"alt+shift+1", NONE, '!', '!', MOD_ALT | MOD_SHIFT, 817},
    {"ctrl+shift+8", NONE, '*', '*', MOD_CTRL | MOD_SHIFT, 568},
    {"ctrl+shift+0", NONE, ')', ')', MOD_CTRL | MOD_SHIFT, 560},
    {"ctrl+underscore", NONE, '_', 0x1F, MOD_CTRL | MOD_SHIFT, 557},
    {"alt+bar", NONE, '|', '|', MOD_ALT | MOD_SHIFT, 860},
    {"alt+asciitilde", NONE, '~', '~', MOD_ALT | MOD_SHIFT, 864},
    {"alt+quotedbl", NONE, '"', '"', MOD_ALT | MOD_SHIFT, 807},
    {"super+question", NONE, '?', '?', MOD_SYS | MOD_SHIFT, 1071},
    {"ctrl+minus, unpaired already", NONE, '-', '-', MOD_CTRL, 557},
    // The keypad's keys are not paired: their own character.
    {"ctrl+KP_Add", NONE, '+', '+', MOD_CTRL | MOD_KEYPAD, 555},
    {"ctrl+KP_Multiply", NONE, '*', '*', MOD_CTRL | MOD_KEYPAD, 554},
    {"alt+shift+KP_Add", NONE, '+', '+', MOD_ALT | MOD_SHIFT | MOD_KEYPAD, 811},
    {"ctrl+space", NONE, ' ', ' ', MOD_CTRL, 544},
    {"alt+r", NONE, 'R', 'r', MOD_ALT, 850},
    {"alt+shift+r", NONE, 'R', 'R', MOD_ALT | MOD_SHIFT, 850},
    {"super+a", NONE, 'A', 'a', MOD_SYS, 1089},
    {"alt+super+a: Alt wins", NONE, 'A', 'a', MOD_ALT | MOD_SYS, 833},
    {"ctrl with a key beyond Latin-1", NONE, 0x20AC, 0, MOD_CTRL, 0},
    // Keys that report nothing.
    {"Shift alone", NONE, 0, 0, MOD_SHIFT, 0},
    {"Control alone", NONE, 0, 0, MOD_CTRL, 0},
    {"Alt alone", NONE, 0, 0, MOD_ALT, 0},
    {"Super alone", NONE, 0, 0, MOD_SYS, 0},
    {"Caps Lock", NONE, 0, 0, 0, 0},
    {"Num Lock", NONE, 0, 0, 0, 0},
    {"a dead key", NONE, 0, 0, 0, 0},
    {"an unknown key", NONE, 0, 0, 0, 0},
};

// Worked from the table: shift+Up is 130 + 256 = 386. Only one offset applies, by precedence Ctrl
// over Alt over Sys over Shift. So ctrl+shift+Left is 132 + 512 = 644 and alt+super+a is 65 + 768
// = 833. Main-row punctuation falls back to its unshifted US character: alt+bar gives '\\' (92) +
// 768 = 860.
TEST(KeyTranslationTest, GivesTheCodeOfEachKeyAndModifier) {
    for (const KeyCase& c : KEY_CASES)
        EXPECT_EQ(translateKey(c.named, c.base, c.text, c.modifiers), c.expected) << c.what;
}

TEST(KeyTranslationTest, BreakIsPauseWithItsModifiers) {
    // Break counts as Pause (140), so with Ctrl it is 140 + 512.
    EXPECT_EQ(translateKey(NamedKey::Break, 0, 0, MOD_CTRL), 652);  // Pause with Ctrl
    // Shift adds nothing once Ctrl applies, as with the other named keys.
    EXPECT_EQ(translateKey(NamedKey::Break, 0, 0, MOD_CTRL | MOD_SHIFT), 652);
    EXPECT_EQ(translateKey(NamedKey::Break, 0, 0, 0), 140);
    // A modifier with neither a name nor a character gives 0, not the bare offset 512.
    EXPECT_EQ(translateKey(NONE, 0, 0, MOD_CTRL), 0);
}

}  // namespace
