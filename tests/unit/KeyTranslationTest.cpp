#include "kit/gui/KeyTranslation.h"

#include <gtest/gtest.h>

namespace {

using namespace kit;

struct KeyCase {
    const char* what;
    int qtKey;
    char32_t text;
    unsigned modifiers;
    int expected;
};

// What Qt reports for each key (key(), first character of text(), modifiers) and the code it must give.
const KeyCase KEY_CASES[] = {
    // Printable keys: the character typed, Shift and Caps Lock already in it.
    {"r", Qt::Key_R, 'r', 0, 114},
    {"shift+r", Qt::Key_R, 'R', KEY_SHIFT, 82},
    {"r with Caps Lock", Qt::Key_R, 'R', 0, 82},
    {"shift+r with Caps Lock", Qt::Key_R, 'r', KEY_SHIFT, 114},
    {"shift+f", Qt::Key_F, 'F', KEY_SHIFT, 70},
    {"plus, a shifted key", Qt::Key_Plus, '+', KEY_SHIFT, 43},
    {"the = key", Qt::Key_Equal, '=', 0, 61},
    {"minus", Qt::Key_Minus, '-', 0, 45},
    {"space", Qt::Key_Space, ' ', 0, 32},
    {"shift+space", Qt::Key_Space, ' ', KEY_SHIFT, 32},
    {"c cedilla on another layout", Qt::Key_Ccedilla, 0xE7, 0, 0xE7},
    {"a character beyond Latin-1", Qt::Key_unknown, 0x20AC, 0, 0},
    // The keypad: operators and digits give their characters; Shift adds 256 to an operator only.
    {"KP_Add", Qt::Key_Plus, '+', KEY_KEYPAD, 43},
    {"KP_Subtract", Qt::Key_Minus, '-', KEY_KEYPAD, 45},
    {"shift+KP_Add", Qt::Key_Plus, '+', KEY_SHIFT | KEY_KEYPAD, 299},
    {"shift+KP_Multiply", Qt::Key_Asterisk, '*', KEY_SHIFT | KEY_KEYPAD, 298},
    {"shift+KP_Divide", Qt::Key_Slash, '/', KEY_SHIFT | KEY_KEYPAD, 303},
    {"shift+KP_Decimal", Qt::Key_Period, '.', KEY_SHIFT | KEY_KEYPAD, 302},
    {"KP_7 with Num Lock", Qt::Key_7, '7', KEY_KEYPAD, 55},
    {"KP_7 without Num Lock", Qt::Key_Home, 0, KEY_KEYPAD, 129},
    {"KP_5 without Num Lock", Qt::Key_Clear, 0, KEY_KEYPAD, 133},
    {"KP_Enter", Qt::Key_Enter, '\r', KEY_KEYPAD, 13},
    // Named keys, alone and with one modifier offset.
    {"BackSpace", Qt::Key_Backspace, '\b', 0, 8},
    {"Tab", Qt::Key_Tab, '\t', 0, 9},
    {"shift+Tab", Qt::Key_Backtab, 0, KEY_SHIFT, 265},
    {"Backtab without the Shift bit", Qt::Key_Backtab, 0, 0, 265},
    {"ctrl+shift+Tab", Qt::Key_Backtab, 0, KEY_CTRL | KEY_SHIFT, 521},
    {"Return", Qt::Key_Return, '\r', 0, 13},
    {"Escape", Qt::Key_Escape, 0x1B, 0, 141},
    {"Home", Qt::Key_Home, 0, 0, 129},
    {"Up", Qt::Key_Up, 0, 0, 130},
    {"Prior", Qt::Key_PageUp, 0, 0, 131},
    {"Left", Qt::Key_Left, 0, 0, 132},
    {"Right", Qt::Key_Right, 0, 0, 134},
    {"End", Qt::Key_End, 0, 0, 135},
    {"Down", Qt::Key_Down, 0, 0, 136},
    {"Next", Qt::Key_PageDown, 0, 0, 137},
    {"Insert", Qt::Key_Insert, 0, 0, 138},
    {"Delete", Qt::Key_Delete, 0x7F, 0, 139},
    {"Pause", Qt::Key_Pause, 0, 0, 140},
    {"F1", Qt::Key_F1, 0, 0, 143},
    {"F7", Qt::Key_F7, 0, 0, 149},
    {"F12", Qt::Key_F12, 0, 0, 154},
    {"Print", Qt::Key_Print, 0, 0, 155},
    {"Menu", Qt::Key_Menu, 0, 0, 156},
    {"shift+Up", Qt::Key_Up, 0, KEY_SHIFT, 386},
    {"shift+Left", Qt::Key_Left, 0, KEY_SHIFT, 388},
    {"shift+Down", Qt::Key_Down, 0, KEY_SHIFT, 392},
    {"ctrl+Up", Qt::Key_Up, 0, KEY_CTRL, 642},
    {"ctrl+Down", Qt::Key_Down, 0, KEY_CTRL, 648},
    {"ctrl+shift+Left: Ctrl wins", Qt::Key_Left, 0, KEY_CTRL | KEY_SHIFT, 644},
    {"alt+F4", Qt::Key_F4, 0, KEY_ALT, 914},
    {"super+Home", Qt::Key_Home, 0, KEY_SYS, 1153},
    {"alt+Print, which X11 reports as Sys_Req", Qt::Key_SysReq, 0, KEY_ALT, 923},
    // Ctrl, Alt and Sys: the key's base (a letter upper case) plus one offset, by precedence.
    {"ctrl+q", Qt::Key_Q, 0x11, KEY_CTRL, 593},
    {"ctrl+shift+q", Qt::Key_Q, 0x11, KEY_CTRL | KEY_SHIFT, 593},
    {"ctrl+alt+q", Qt::Key_Q, 0x11, KEY_CTRL | KEY_ALT, 593},
    {"ctrl+c", Qt::Key_C, 0x03, KEY_CTRL, 579},
    {"ctrl+shift+c", Qt::Key_C, 0x03, KEY_CTRL | KEY_SHIFT, 579},
    {"ctrl+i", Qt::Key_I, '\t', KEY_CTRL, 585},
    {"ctrl+p", Qt::Key_P, 0x10, KEY_CTRL, 592},
    // A main digit or punctuation key: its unshifted character on the US layout, whatever Shift does.
    {"ctrl+plus: the = key with Shift", Qt::Key_Plus, '+', KEY_CTRL | KEY_SHIFT, 573},
    {"ctrl+=", Qt::Key_Equal, '=', KEY_CTRL, 573},
    {"ctrl+shift+1", Qt::Key_Exclam, '!', KEY_CTRL | KEY_SHIFT, 561},
    {"ctrl+1", Qt::Key_1, '1', KEY_CTRL, 561},
    {"alt+shift+1", Qt::Key_Exclam, '!', KEY_ALT | KEY_SHIFT, 817},
    {"ctrl+shift+8", Qt::Key_Asterisk, '*', KEY_CTRL | KEY_SHIFT, 568},
    {"ctrl+shift+0", Qt::Key_ParenRight, ')', KEY_CTRL | KEY_SHIFT, 560},
    {"ctrl+underscore", Qt::Key_Underscore, 0x1F, KEY_CTRL | KEY_SHIFT, 557},
    {"alt+bar", Qt::Key_Bar, '|', KEY_ALT | KEY_SHIFT, 860},
    {"alt+asciitilde", Qt::Key_AsciiTilde, '~', KEY_ALT | KEY_SHIFT, 864},
    {"alt+quotedbl", Qt::Key_QuoteDbl, '"', KEY_ALT | KEY_SHIFT, 807},
    {"super+question", Qt::Key_Question, '?', KEY_SYS | KEY_SHIFT, 1071},
    {"ctrl+minus, unpaired already", Qt::Key_Minus, '-', KEY_CTRL, 557},
    // The keypad's keys are not paired: their own character.
    {"ctrl+KP_Add", Qt::Key_Plus, '+', KEY_CTRL | KEY_KEYPAD, 555},
    {"ctrl+KP_Multiply", Qt::Key_Asterisk, '*', KEY_CTRL | KEY_KEYPAD, 554},
    {"alt+shift+KP_Add", Qt::Key_Plus, '+', KEY_ALT | KEY_SHIFT | KEY_KEYPAD, 811},
    {"ctrl+space", Qt::Key_Space, ' ', KEY_CTRL, 544},
    {"alt+r", Qt::Key_R, 'r', KEY_ALT, 850},
    {"alt+shift+r", Qt::Key_R, 'R', KEY_ALT | KEY_SHIFT, 850},
    {"super+a", Qt::Key_A, 'a', KEY_SYS, 1089},
    {"alt+super+a: Alt wins", Qt::Key_A, 'a', KEY_ALT | KEY_SYS, 833},
    {"ctrl with a key beyond Latin-1", Qt::Key_Dead_Grave, 0, KEY_CTRL, 0},
    // Keys that report nothing.
    {"Shift alone", Qt::Key_Shift, 0, KEY_SHIFT, 0},
    {"Control alone", Qt::Key_Control, 0, KEY_CTRL, 0},
    {"Alt alone", Qt::Key_Alt, 0, KEY_ALT, 0},
    {"Super alone", Qt::Key_Meta, 0, KEY_SYS, 0},
    {"Caps Lock", Qt::Key_CapsLock, 0, 0, 0},
    {"Num Lock", Qt::Key_NumLock, 0, 0, 0},
    {"a dead key", Qt::Key_Dead_Grave, 0, 0, 0},
    {"an unknown key", Qt::Key_unknown, 0, 0, 0},
};

TEST(KeyTranslationTest, GivesTheCodeOfEachKeyAndModifier) {
    for (const KeyCase& c : KEY_CASES) EXPECT_EQ(translateKey(c.qtKey, c.text, c.modifiers, 0), c.expected) << c.what;
}

TEST(KeyTranslationTest, KnowsBreakByItsKeySymbolAlone) {
    constexpr unsigned XK_Break = 0xff6b, XF86XK_AudioRaiseVolume = 0x1008ff13;
    EXPECT_EQ(translateKey(0, 0, KEY_CTRL, XK_Break), 652);  // X11's Pause with Ctrl
    EXPECT_EQ(translateKey(0, 0, KEY_CTRL | KEY_SHIFT, XK_Break), 652);
    EXPECT_EQ(translateKey(0, 0, KEY_CTRL, XF86XK_AudioRaiseVolume), 0);
    EXPECT_EQ(translateKey(0, 0, 0, 0), 0);
}

}  // namespace
