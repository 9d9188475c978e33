#include "kit/gui/win32/InputFacts.h"

#include "kit/gui/Dispatch.h"

namespace kit::win32 {

namespace {

bool isDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

constexpr LPARAM EXTENDED_KEY = 1 << 24;

bool isKeypad(WPARAM virtualKey, LPARAM lParam) {
    return keypadBase(virtualKey) != 0 || (virtualKey == VK_RETURN && (lParam & EXTENDED_KEY));
}

// Takes the character messages that TranslateMessage queued for the key just pressed; the last character,
// or 0 when none (or only a dead key's) came.
char32_t takeTypedCharacter(HWND window) {
    char32_t typed = 0;
    MSG next;
    while (PeekMessageW(&next, window, WM_CHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
        if (next.message == WM_CHAR || next.message == WM_SYSCHAR) typed = static_cast<char32_t>(next.wParam);
    }
    return typed;
}

void keyDown(Element* element, HWND window, WPARAM virtualKey, LPARAM lParam) {
    unsigned modifiers = heldModifiers();
    if (isKeypad(virtualKey, lParam)) modifiers |= MOD_KEYPAD;
    if (virtualKey == VK_F4 && (modifiers & MOD_ALT)) {
        takeTypedCharacter(window);
        PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
        return;
    }
    const char32_t typed = takeTypedCharacter(window);
    if (isModifierKey(virtualKey)) return;
    const NamedKey named = namedKey(virtualKey, (lParam & EXTENDED_KEY) != 0);
    if (named != NamedKey::None) {
        dispatch::key(element, named, 0, 0, modifiers);
        return;
    }
    // Under Ctrl the typed character is a control code: the kit takes the base then.
    dispatch::key(element, NamedKey::None, keyBase(virtualKey),
                  (modifiers & (MOD_CTRL | MOD_ALT | MOD_SYS)) ? 0 : typed, modifiers);
}

}  // namespace

char32_t keyBase(WPARAM virtualKey) {
    if (const char32_t keypad = keypadBase(virtualKey)) return keypad;
    // The high bit marks a dead key.
    const UINT mapped = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR);
    return (mapped & 0x80000000u) ? 0 : static_cast<char32_t>(mapped);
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
            keyDown(element, window, wParam, lParam);
            return true;
        case WM_CHAR:
        case WM_SYSCHAR:
            // A character without its key down (another program's input): the kit takes it as typed.
            if (message == WM_CHAR) dispatch::key(element, NamedKey::None, 0, static_cast<char32_t>(wParam), 0);
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
            return true;
        default:
            return false;
    }
}

}  // namespace kit::win32
