#include "kit/gui/win32/InputFacts.h"

#include <utility>

#include "kit/gui/Dispatch.h"

namespace kit::win32 {

namespace {

bool isDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

constexpr LPARAM EXTENDED_KEY = 1 << 24;

bool isKeypad(WPARAM virtualKey, bool extended) {
    return keypadBase(virtualKey) != 0 || (virtualKey == VK_RETURN && extended);
}

// A character the kit can take as typed: no control character.
bool isPrintable(char32_t c) {
    return c >= U' ' && c != 0x7F;
}

// Takes the character messages that TranslateMessage queued for the key just pressed, in order (a dead key's
// own gives nothing). Only the two ranges of character messages: the system keys between them stay queued.
std::u32string takeTypedCharacters(HWND window) {
    std::u32string typed;
    MSG next;
    for (const auto& [first, last] : {std::pair<UINT, UINT>{WM_CHAR, WM_DEADCHAR}, {WM_SYSCHAR, WM_SYSDEADCHAR}}) {
        while (PeekMessageW(&next, window, first, last, PM_REMOVE))
            if (next.message == WM_CHAR || next.message == WM_SYSCHAR) typed += static_cast<char32_t>(next.wParam);
    }
    return typed;
}

void keyMessage(Element* element, HWND window, WPARAM virtualKey, LPARAM lParam, bool released) {
    KeyMessage key;
    key.virtualKey = virtualKey;
    key.extended = (lParam & EXTENDED_KEY) != 0;
    key.released = released;
    key.held = heldModifiers();
    key.rightAlt = isDown(VK_RMENU);
    key.mapped = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR);
    if (!released) key.typed = takeTypedCharacters(window);
    if (!released && virtualKey == VK_F4 && (key.held & MOD_ALT)) {
        PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
        return;
    }
    const KeyFacts facts = keyFacts(key);
    dispatch::key(element, facts.named, facts.base, facts.text, facts.modifiers);
}

}  // namespace

KeyFacts keyFacts(const KeyMessage& key) {
    // Print Screen counts at its release, the only half Windows gives a program; every other key at its press.
    if (key.released != (key.virtualKey == VK_SNAPSHOT) || isModifierKey(key.virtualKey)) return {};
    KeyFacts facts;
    facts.modifiers = key.held;
    if (isKeypad(key.virtualKey, key.extended)) facts.modifiers |= MOD_KEYPAD;
    facts.named = namedKey(key.virtualKey, key.extended);
    if (facts.named != NamedKey::None) return facts;
    // The keypad's keys stand for their own character; the high bit of the layout's marks a dead key.
    if (const char32_t keypad = keypadBase(key.virtualKey))
        facts.base = keypad;
    else if (!(key.mapped & 0x80000000u))
        facts.base = static_cast<char32_t>(key.mapped);
    char32_t typed = 0;
    for (const char32_t c : key.typed)
        if (isPrintable(c)) typed = c;
    // AltGr is the right Alt key with a Ctrl that Windows adds: what it types is the key, with Shift if held.
    if (key.rightAlt && (key.held & MOD_CTRL) && typed != 0) facts.modifiers &= ~(MOD_CTRL | MOD_ALT);
    // Under Ctrl, Alt or the logo key the typed character is a control code or a menu's letter: the kit takes
    // the base then.
    if (!(facts.modifiers & (MOD_CTRL | MOD_ALT | MOD_SYS))) facts.text = typed;
    return facts;
}

unsigned heldModifiers() {
    unsigned bits = 0;
    if (isDown(VK_SHIFT)) bits |= MOD_SHIFT;
    if (isDown(VK_CONTROL)) bits |= MOD_CTRL;
    if (isDown(VK_MENU)) bits |= MOD_ALT;
    if (isDown(VK_LWIN) || isDown(VK_RWIN)) bits |= MOD_SYS;
    return bits;
}

unsigned pointerModifiers(WPARAM wParam) {
    unsigned bits = 0;
    if (wParam & MK_SHIFT) bits |= MOD_SHIFT;
    if (wParam & MK_CONTROL) bits |= MOD_CTRL;
    if (isDown(VK_MENU)) bits |= MOD_ALT;
    if (isDown(VK_LWIN) || isDown(VK_RWIN)) bits |= MOD_SYS;
    return bits;
}

unsigned buttonBits(WPARAM wParam) {
    unsigned bits = 0;
    if (wParam & MK_LBUTTON) bits |= BUTTON_LEFT;
    if (wParam & MK_MBUTTON) bits |= BUTTON_MIDDLE;
    if (wParam & MK_RBUTTON) bits |= BUTTON_RIGHT;
    if (wParam & MK_XBUTTON1) bits |= BUTTON_X1;
    if (wParam & MK_XBUTTON2) bits |= BUTTON_X2;
    return bits;
}

bool handleKeyMessage(Element* element, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            keyMessage(element, window, wParam, lParam, false);
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            keyMessage(element, window, wParam, lParam, true);
            return true;
        case WM_CHAR:
        case WM_SYSCHAR:
            // A character without its key down (another program's input): the kit takes it as typed.
            if (message == WM_CHAR) dispatch::key(element, NamedKey::None, 0, static_cast<char32_t>(wParam), 0);
            return true;
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
            return true;
        default:
            return false;
    }
}

}  // namespace kit::win32
