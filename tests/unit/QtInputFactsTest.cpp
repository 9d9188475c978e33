// The Qt backend's translation of Qt's keys, modifiers and buttons into the kit's input facts; the key codes
// they give are KeyTranslationTest's.
#include "kit/gui/qt/InputFacts.h"

#include <gtest/gtest.h>

#include "kit/gui/KeyTranslation.h"

namespace {

using namespace kit;

// One Qt key and what the backend should give for it when there is no key symbol: either a named
// key, or the base character the key reports.
struct QtKeyCase {
    int qtKey;
    NamedKey named;
    char32_t base;
};

// Named keys have base 0 and character keys have NamedKey::None. The last group gives neither,
// down to Qt key 0.
const QtKeyCase QT_KEYS[] = {
    // The keys Qt names.
    {Qt::Key_Backspace, NamedKey::Backspace, 0},
    {Qt::Key_Tab, NamedKey::Tab, 0},
    {Qt::Key_Backtab, NamedKey::Backtab, 0},
    {Qt::Key_Return, NamedKey::Return, 0},
    {Qt::Key_Enter, NamedKey::Enter, 0},
    {Qt::Key_Home, NamedKey::Home, 0},
    {Qt::Key_Up, NamedKey::Up, 0},
    {Qt::Key_PageUp, NamedKey::PageUp, 0},
    {Qt::Key_Left, NamedKey::Left, 0},
    {Qt::Key_Clear, NamedKey::Clear, 0},
    {Qt::Key_Right, NamedKey::Right, 0},
    {Qt::Key_End, NamedKey::End, 0},
    {Qt::Key_Down, NamedKey::Down, 0},
    {Qt::Key_PageDown, NamedKey::PageDown, 0},
    {Qt::Key_Insert, NamedKey::Insert, 0},
    {Qt::Key_Delete, NamedKey::Delete, 0},
    {Qt::Key_Pause, NamedKey::Pause, 0},
    {Qt::Key_Escape, NamedKey::Escape, 0},
    {Qt::Key_F1, NamedKey::F1, 0},
    {Qt::Key_F2, NamedKey::F2, 0},
    {Qt::Key_F7, NamedKey::F7, 0},
    {Qt::Key_F11, NamedKey::F11, 0},
    {Qt::Key_F12, NamedKey::F12, 0},
    {Qt::Key_Print, NamedKey::Print, 0},
    {Qt::Key_SysReq, NamedKey::SysReq, 0},
    {Qt::Key_Menu, NamedKey::Menu, 0},
    // The keys Qt reports by their character: a letter upper case, Latin-1 by its code.
    {Qt::Key_R, NamedKey::None, 'R'},
    {Qt::Key_7, NamedKey::None, '7'},
    {Qt::Key_Space, NamedKey::None, ' '},
    {Qt::Key_Plus, NamedKey::None, '+'},
    {Qt::Key_Exclam, NamedKey::None, '!'},
    {Qt::Key_AsciiTilde, NamedKey::None, '~'},
    {Qt::Key_Ccedilla, NamedKey::None, 0xC7},
    // Keys with neither.
    {Qt::Key_Shift, NamedKey::None, 0},
    {Qt::Key_Meta, NamedKey::None, 0},
    {Qt::Key_CapsLock, NamedKey::None, 0},
    {Qt::Key_Dead_Grave, NamedKey::None, 0},
    {Qt::Key_unknown, NamedKey::None, 0},
    {0, NamedKey::None, 0},
};

// Both functions are asked about every entry; failures print the Qt key in hex.
TEST(QtInputFactsTest, NamesQtsKeysOrGivesTheirCharacter) {
    for (const QtKeyCase& c : QT_KEYS) {
        EXPECT_EQ(qt::namedKey(c.qtKey, 0), c.named) << std::hex << c.qtKey;
        EXPECT_EQ(qt::keyBase(c.qtKey), c.base) << std::hex << c.qtKey;
    }
}

// When Qt gives key 0, the native key symbol decides. The Break symbol names Break, an unrelated
// symbol names nothing, and a Qt key that is known wins over the symbol.
TEST(QtInputFactsTest, KnowsBreakByItsKeySymbolWhenQtKnowsNoKey) {
    // The X11 key symbol values these names stand for.
    constexpr unsigned XK_Break = 0xff6b, XF86XK_AudioRaiseVolume = 0x1008ff13;
    EXPECT_EQ(qt::namedKey(0, XK_Break), NamedKey::Break);  // X11's Pause with Ctrl
    EXPECT_EQ(qt::namedKey(0, XF86XK_AudioRaiseVolume), NamedKey::None);
    EXPECT_EQ(qt::namedKey(Qt::Key_Pause, XK_Break), NamedKey::Pause);
    const unsigned ctrl = qt::modifierBits(Qt::ControlModifier);
    // The whole path for Ctrl with Break: the named key, no base, no text and the Ctrl bit
    // together give the code KeyTranslationTest lists.
    EXPECT_EQ(translateKey(qt::namedKey(0, XK_Break), qt::keyBase(0), 0, ctrl), 652);
}

// A key press as Qt's Wayland platform reports it, with no keypad modifier: the key symbol tells the keypad.
struct NativeKeyCase {
    const char* name;
    int qtKey;
    char32_t text;
    Qt::KeyboardModifiers modifiers;
    // The native key symbol Qt reports alongside the key; here it is the only sign of the keypad.
    unsigned symbol;
    // The code translateKey must give for the press.
    int code;
};

// On the keypad the code is the character plus 256 for Shift, 512 for Ctrl and 768 for Alt. On the
// main keys Shift is folded into the character instead: Ctrl with Shift and plus gives the
// unshifted '=' plus 512, and Shift with plus alone gives a plain '+'.
const NativeKeyCase NATIVE_KEYS[] = {
    {"KP_Add", Qt::Key_Plus, '+', Qt::NoModifier, 0xffab, '+'},
    {"shift+KP_Add", Qt::Key_Plus, '+', Qt::ShiftModifier, 0xffab, 256 + '+'},
    {"shift+KP_Subtract", Qt::Key_Minus, '-', Qt::ShiftModifier, 0xffad, 256 + '-'},
    {"shift+KP_Divide", Qt::Key_Slash, '/', Qt::ShiftModifier, 0xffaf, 256 + '/'},
    {"ctrl+KP_Add", Qt::Key_Plus, '+', Qt::ControlModifier, 0xffab, 512 + '+'},
    {"ctrl+KP_Multiply", Qt::Key_Asterisk, '*', Qt::ControlModifier, 0xffaa, 512 + '*'},
    {"alt+KP_Multiply", Qt::Key_Asterisk, '*', Qt::AltModifier, 0xffaa, 768 + '*'},
    // The main keys keep their US pairs.
    {"ctrl+plus", Qt::Key_Plus, '+', Qt::ControlModifier | Qt::ShiftModifier, 0x2b, 512 + '='},
    {"ctrl+asterisk", Qt::Key_Asterisk, '*', Qt::ControlModifier | Qt::ShiftModifier, 0x2a, 512 + '8'},
    {"shift+plus", Qt::Key_Plus, '+', Qt::ShiftModifier, 0x2b, '+'},
};

TEST(QtInputFactsTest, KnowsTheKeypadByItsKeySymbol) {
    for (const NativeKeyCase& c : NATIVE_KEYS) {
        // The keypad bit must come from the symbol here, since none of these cases carries Qt's
        // KeypadModifier.
        const unsigned modifiers = qt::keyModifierBits(c.modifiers, c.symbol);
        EXPECT_EQ(translateKey(qt::namedKey(c.qtKey, c.symbol), qt::keyBase(c.qtKey), c.text, modifiers), c.code)
            << c.name;
    }
    // With symbol 0, Qt's own KeypadModifier is enough to give MOD_KEYPAD.
    EXPECT_EQ(qt::keyModifierBits(Qt::ShiftModifier | Qt::KeypadModifier, 0), MOD_SHIFT | MOD_KEYPAD);
    // The ends of the keypad's symbols, KP_Space and KP_Equal, and their neighbours Num_Lock and F1.
    constexpr unsigned XK_Num_Lock = 0xff7f, XK_KP_Space = 0xff80, XK_KP_Equal = 0xffbd, XK_F1 = 0xffbe;
    // The keypad range includes both of its end symbols, and the symbols just outside it add no
    // bit.
    EXPECT_EQ(qt::keyModifierBits(Qt::NoModifier, XK_KP_Space), unsigned{MOD_KEYPAD});
    EXPECT_EQ(qt::keyModifierBits(Qt::NoModifier, XK_KP_Equal), unsigned{MOD_KEYPAD});
    EXPECT_EQ(qt::keyModifierBits(Qt::NoModifier, XK_Num_Lock), 0u);
    EXPECT_EQ(qt::keyModifierBits(Qt::NoModifier, XK_F1), 0u);
}

// Meta maps to MOD_SYS and GroupSwitch to nothing. button takes a single Qt button and gives None
// for one the kit has no name for.
TEST(QtInputFactsTest, ModifiersAndButtons) {
    EXPECT_EQ(qt::modifierBits(Qt::NoModifier), 0u);
    EXPECT_EQ(qt::modifierBits(Qt::ShiftModifier | Qt::KeypadModifier), MOD_SHIFT | MOD_KEYPAD);
    EXPECT_EQ(qt::modifierBits(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier), MOD_CTRL | MOD_ALT | MOD_SYS);
    EXPECT_EQ(qt::modifierBits(Qt::GroupSwitchModifier), 0u);
    EXPECT_EQ(qt::buttonBits(Qt::LeftButton | Qt::RightButton), BUTTON_LEFT | BUTTON_RIGHT);
    EXPECT_EQ(qt::buttonBits(Qt::MiddleButton | Qt::XButton1 | Qt::XButton2), BUTTON_MIDDLE | BUTTON_X1 | BUTTON_X2);
    EXPECT_EQ(qt::button(Qt::LeftButton), Button::Left);
    EXPECT_EQ(qt::button(Qt::MiddleButton), Button::Middle);
    EXPECT_EQ(qt::button(Qt::RightButton), Button::Right);
    EXPECT_EQ(qt::button(Qt::XButton1), Button::X1);
    EXPECT_EQ(qt::button(Qt::XButton2), Button::X2);
    EXPECT_EQ(qt::button(Qt::ExtraButton3), Button::None);
}

}  // namespace
