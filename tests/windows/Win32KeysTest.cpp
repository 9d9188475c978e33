// Windows' key messages through the Win32 backend's own rule (win32::keyFacts, as keyDown uses it) to the kit's
// facts and key codes: the codes the Linux build gives for the same keys. The rows name the layout's base and
// the characters the press typed, so they hold on any layout, under Wine as on Windows.

#include <gtest/gtest.h>

#include <ostream>

#include "kit/gui/KeyCodes.h"
#include "kit/gui/KeyTranslation.h"
#include "kit/gui/win32/InputFacts.h"

namespace kit::win32 {

// Defined in kit::win32 beside KeyFacts so that EXPECT_EQ finds it by argument-dependent lookup;
// two facts are equal only when all four fields match.
bool operator==(const KeyFacts& a, const KeyFacts& b) {
    return a.named == b.named && a.base == b.base && a.text == b.text && a.modifiers == b.modifiers;
}

// googletest finds PrintTo the same way to show a KeyFacts in a failure; named, base and text are
// cast so they print as numbers rather than as characters.
void PrintTo(const KeyFacts& facts, std::ostream* out) {
    *out << "named " << static_cast<int>(facts.named) << ", base " << static_cast<unsigned>(facts.base) << ", text "
         << static_cast<unsigned>(facts.text) << ", modifiers " << facts.modifiers;
}

}  // namespace kit::win32

namespace {

using namespace kit;
using win32::KeyFacts;
using win32::KeyMessage;

// Put into mapped together with the character, as DEAD | 0xB4 in the dead-key row, whose press is
// expected to give NOTHING.
constexpr UINT DEAD = 0x80000000u;     // MapVirtualKeyW's mark of a dead key
constexpr WPARAM VK_ACUTE = VK_OEM_4;  // a punctuation key: a dead acute accent on some layouts

// Builds one key message from the virtual key, the modifiers held as the kit's MOD_ bits, the
// layout's base character as mapped, and the characters the press typed. A modifier key pressed
// alone holds its own bit, as Shift alone holds MOD_SHIFT.
KeyMessage press(WPARAM virtualKey, unsigned held, UINT mapped, std::u32string typed) {
    KeyMessage key;
    key.virtualKey = virtualKey;
    key.held = held;
    key.mapped = mapped;
    key.typed = std::move(typed);
    return key;
}

// The rows use this flag to tell keypad Enter from Return, which share VK_RETURN, and set it for
// Insert, the arrows, Print Screen, Num Lock and VK_CANCEL.
KeyMessage extended(KeyMessage key) {
    key.extended = true;
    return key;
}

// With Ctrl and Alt also held this is how AltGr appears; right Alt with MOD_ALT alone stays plain
// Alt, as the US row shows.
KeyMessage withRightAlt(KeyMessage key) {
    key.rightAlt = true;
    return key;
}

// A release types nothing, so typed is emptied. Only Print Screen's release yields facts in the
// rows; every other release gives NOTHING.
KeyMessage release(KeyMessage key) {
    key.released = true;
    key.typed.clear();
    return key;
}

// facts is what keyFacts must return for key, code is what translateKey must make of those facts,
// and what names the row in a failure.
struct KeyCase {
    const char* what;
    KeyMessage key;
    KeyFacts facts;
    int code;
};

// Value-initialised facts with every field zero, expected for presses that make no key of their
// own: modifiers or lock keys alone, a dead key, a release, and Print Screen pressed.
const KeyFacts NOTHING{};

// With AltGr and typed text, Ctrl and Alt are dropped and the text is kept while Shift stays:
// AltGr+Shift+3 typing £ gives text 0xA3, MOD_SHIFT and code 0xA3. Left Ctrl+Alt typing @ keeps
// both and drops the text, giving K_cQ. Ctrl, Alt or the logo key leave text 0, so base decides.
// Keypad keys add MOD_KEYPAD. After a dead key only the last typed character counts, so ´q gives
// q.
const KeyCase CASES[] = {
    {"r", press('R', 0, 'R', U"r"), {NamedKey::None, U'R', U'r', 0}, 'r'},
    {"Shift+r", press('R', MOD_SHIFT, 'R', U"R"), {NamedKey::None, U'R', U'R', MOD_SHIFT}, 'R'},
    {"main + (Shift and =)", press(VK_OEM_PLUS, MOD_SHIFT, '=', U"+"), {NamedKey::None, U'=', U'+', MOD_SHIFT}, K_plus},
    {"keypad +", press(VK_ADD, 0, '+', U"+"), {NamedKey::None, U'+', U'+', MOD_KEYPAD}, K_plus},
    {"Shift with keypad +",
     press(VK_ADD, MOD_SHIFT, '+', U"+"),
     {NamedKey::None, U'+', U'+', MOD_SHIFT | MOD_KEYPAD},
     K_sPlus},
    {"Ctrl with main +",
     press(VK_OEM_PLUS, MOD_CTRL | MOD_SHIFT, '=', U""),
     {NamedKey::None, U'=', 0, MOD_CTRL | MOD_SHIFT},
     ctrlKey('=')},
    {"Ctrl with keypad +",
     press(VK_ADD, MOD_CTRL, '+', U""),
     {NamedKey::None, U'+', 0, MOD_CTRL | MOD_KEYPAD},
     ctrlKey(K_plus)},
    {"Ctrl+Q", press('Q', MOD_CTRL, 'Q', U"\x11"), {NamedKey::None, U'Q', 0, MOD_CTRL}, K_cQ},
    {"Ctrl+Shift+Q",
     press('Q', MOD_CTRL | MOD_SHIFT, 'Q', U"\x11"),
     {NamedKey::None, U'Q', 0, MOD_CTRL | MOD_SHIFT},
     K_cQ},
    {"left Ctrl, left Alt and Q",
     press('Q', MOD_CTRL | MOD_ALT, 'Q', U""),
     {NamedKey::None, U'Q', 0, MOD_CTRL | MOD_ALT},
     K_cQ},
    {"left Ctrl, left Alt and Q typing @ (German)",
     press('Q', MOD_CTRL | MOD_ALT, 'Q', U"@"),
     {NamedKey::None, U'Q', 0, MOD_CTRL | MOD_ALT},
     K_cQ},
    {"AltGr+Q typing @ (German)",
     withRightAlt(press('Q', MOD_CTRL | MOD_ALT, 'Q', U"@")),
     {NamedKey::None, U'Q', U'@', 0},
     '@'},
    {"AltGr+Q typing / (Brazilian)",
     withRightAlt(press('Q', MOD_CTRL | MOD_ALT, 'Q', U"/")),
     {NamedKey::None, U'Q', U'/', 0},
     '/'},
    {"AltGr+Shift+3 typing \u00a3 (Shift stays)",
     withRightAlt(press('3', MOD_CTRL | MOD_ALT | MOD_SHIFT, '3', U"\u00a3")),
     {NamedKey::None, U'3', U'\u00a3', MOD_SHIFT},
     0xA3},
    {"AltGr+F5, which types nothing",
     withRightAlt(press(VK_F5, MOD_CTRL | MOD_ALT, 0, U"")),
     {NamedKey::F5, 0, 0, MOD_CTRL | MOD_ALT},
     ctrlKey(K_F1 + 4)},
    {"right Alt+r without AltGr (US)",
     withRightAlt(press('R', MOD_ALT, 'R', U"r")),
     {NamedKey::None, U'R', 0, MOD_ALT},
     altKey('R')},
    {"Alt+r", press('R', MOD_ALT, 'R', U"r"), {NamedKey::None, U'R', 0, MOD_ALT}, altKey('R')},
    {"logo key with 1", press('1', MOD_SYS, '1', U"1"), {NamedKey::None, U'1', 0, MOD_SYS}, sysKey('1')},
    {"acute accent alone (a dead key)", press(VK_ACUTE, 0, DEAD | 0xB4, U""), NOTHING, 0},
    {"acute accent, then q", press('Q', 0, 'Q', U"\u00b4q"), {NamedKey::None, U'Q', U'q', 0}, 'q'},
    {"acute accent, then e", press('E', 0, 'E', U"\u00e9"), {NamedKey::None, U'E', U'\u00e9', 0}, 0xE9},
    {"Insert", extended(press(VK_INSERT, 0, 0, U"")), {NamedKey::Insert, 0, 0, 0}, K_INS},
    {"Shift+Left", extended(press(VK_LEFT, MOD_SHIFT, 0, U"")), {NamedKey::Left, 0, 0, MOD_SHIFT}, shiftKey(K_LEFT)},
    {"F10", press(VK_F10, 0, 0, U""), {NamedKey::F10, 0, 0, 0}, K_F1 + 9},
    {"Return", press(VK_RETURN, 0, '\r', U"\r"), {NamedKey::Return, 0, 0, 0}, K_CR},
    {"keypad Enter", extended(press(VK_RETURN, 0, '\r', U"\r")), {NamedKey::Enter, 0, 0, MOD_KEYPAD}, K_CR},
    {"keypad -", press(VK_SUBTRACT, 0, '-', U"-"), {NamedKey::None, U'-', U'-', MOD_KEYPAD}, K_minus},
    {"Shift+Tab", press(VK_TAB, MOD_SHIFT, '\t', U"\t"), {NamedKey::Tab, 0, 0, MOD_SHIFT}, shiftKey(K_TAB)},
    {"Pause", press(VK_PAUSE, 0, 0, U""), {NamedKey::Pause, 0, 0, 0}, K_PAUSE},
    {"Ctrl+Pause (VK_CANCEL)",
     extended(press(VK_CANCEL, MOD_CTRL, 0, U"")),
     {NamedKey::Break, 0, 0, MOD_CTRL},
     ctrlKey(K_PAUSE)},
    // Windows gives a program only the release of Print Screen.
    {"Print Screen released", release(extended(press(VK_SNAPSHOT, 0, 0, U""))), {NamedKey::Print, 0, 0, 0}, K_Print},
    {"Alt+Print Screen released",
     release(extended(press(VK_SNAPSHOT, MOD_ALT, 0, U""))),
     {NamedKey::Print, 0, 0, MOD_ALT},
     altKey(K_Print)},
    {"Print Screen pressed (Wine only)", extended(press(VK_SNAPSHOT, 0, 0, U"")), NOTHING, 0},
    {"r released", release(press('R', 0, 'R', U"")), NOTHING, 0},
    {"Shift alone", press(VK_SHIFT, MOD_SHIFT, 0, U""), NOTHING, 0},
    {"Ctrl alone", press(VK_CONTROL, MOD_CTRL, 0, U""), NOTHING, 0},
    {"AltGr alone", withRightAlt(press(VK_MENU, MOD_CTRL | MOD_ALT, 0, U"")), NOTHING, 0},
    {"logo key alone", press(VK_LWIN, MOD_SYS, 0, U""), NOTHING, 0},
    {"Caps Lock", press(VK_CAPITAL, 0, 0, U""), NOTHING, 0},
    {"Num Lock", extended(press(VK_NUMLOCK, 0, 0, U"")), NOTHING, 0},
};

// Each row is checked twice: keyFacts against the row's facts, then translateKey on the facts
// keyFacts actually returned, so the code is checked even when the facts already differ.
TEST(Win32Keys, GiveTheFactsAndTheLinuxCodes) {
    for (const KeyCase& c : CASES) {
        const KeyFacts facts = win32::keyFacts(c.key);
        EXPECT_EQ(facts, c.facts) << c.what;
        EXPECT_EQ(translateKey(facts.named, facts.base, facts.text, facts.modifiers), c.code) << c.what;
    }
}

}  // namespace
