// Windows' keys through the Win32 backend's facts to the kit's key codes: the same codes as the Linux build
// gives for the same keys on the US layout (the test display's).

#include <gtest/gtest.h>

#include "kit/gui/KeyCodes.h"
#include "kit/gui/KeyTranslation.h"
#include "kit/gui/win32/InputFacts.h"

namespace {

using namespace kit;

struct KeyCase {
    const char* what;
    WPARAM virtualKey;
    bool extended;
    unsigned modifiers;
    char32_t typed;  // the character message that follows, 0 for none
    int code;
};

// The code for a key press as the backend reports it: the key's name, else its base and typed character.
int codeOf(const KeyCase& c) {
    unsigned modifiers = c.modifiers;
    if (win32::keypadBase(c.virtualKey)) modifiers |= MOD_KEYPAD;
    const bool held = modifiers & (MOD_CTRL | MOD_ALT | MOD_SYS);
    return translateKey(win32::namedKey(c.virtualKey, c.extended), win32::keyBase(c.virtualKey), held ? 0 : c.typed,
                        modifiers);
}

const KeyCase CASES[] = {
    {"r", 'R', false, 0, U'r', 'r'},
    {"Shift+r", 'R', false, MOD_SHIFT, U'R', 'R'},
    {"main + (Shift and =)", VK_OEM_PLUS, false, MOD_SHIFT, U'+', '+'},
    {"keypad +", VK_ADD, false, 0, U'+', '+'},
    {"Shift with keypad +", VK_ADD, false, MOD_SHIFT, U'+', K_SHIFT_OFFSET + '+'},
    {"Ctrl with main +", VK_OEM_PLUS, false, MOD_CTRL | MOD_SHIFT, 0, 573},
    {"Ctrl with keypad +", VK_ADD, false, MOD_CTRL, 0, 555},
    {"Ctrl+Q", 'Q', false, MOD_CTRL, 0x11, K_cQ},
    {"Ctrl+Shift+Q", 'Q', false, MOD_CTRL | MOD_SHIFT, 0x11, K_cQ},
    {"Alt+r", 'R', false, MOD_ALT, U'r', K_ALT_OFFSET + 'R'},
    {"logo key with 1", '1', false, MOD_SYS, U'1', K_SYS_OFFSET + '1'},
    {"Insert", VK_INSERT, true, 0, 0, K_INS},
    {"Shift+Left", VK_LEFT, true, MOD_SHIFT, 0, K_SHIFT_OFFSET + K_LEFT},
    {"F10", VK_F10, false, 0, 0, K_F1 + 9},
    {"Return", VK_RETURN, false, 0, U'\r', K_CR},
    {"keypad Enter", VK_RETURN, true, 0, U'\r', K_CR},
    {"Alt+Print Screen", VK_SNAPSHOT, true, MOD_ALT, 0, 923},
    {"Ctrl+Pause (VK_CANCEL)", VK_CANCEL, true, MOD_CTRL, 0, 652},
    {"Pause", VK_PAUSE, false, 0, 0, K_PAUSE},
    {"Shift+Tab", VK_TAB, false, MOD_SHIFT, U'\t', K_SHIFT_OFFSET + K_TAB},
    {"keypad -", VK_SUBTRACT, false, 0, U'-', '-'},
};

TEST(Win32Keys, GiveTheLinuxCodes) {
    for (const KeyCase& c : CASES) EXPECT_EQ(codeOf(c), c.code) << c.what;
}

TEST(Win32Keys, ModifierKeysAloneAreNoKeys) {
    for (WPARAM key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_CAPITAL, VK_NUMLOCK})
        EXPECT_TRUE(win32::isModifierKey(key)) << key;
    EXPECT_FALSE(win32::isModifierKey('A'));
    EXPECT_FALSE(win32::isModifierKey(VK_F10));
}

}  // namespace
