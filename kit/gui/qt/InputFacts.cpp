/*
 * Translates Qt's key presses, modifiers and mouse buttons into the kit's neutral values. For one
 * key press, dispatchKey gathers the name, base character, first text character and modifier bits,
 * then hands them to dispatch::key.
 */
#include "kit/gui/qt/InputFacts.h"

#include <QKeyEvent>

#include "kit/gui/Dispatch.h"
#include "kit/gui/qt/x11/keySymbol.h"

namespace kit::qt {

NamedKey namedKey(int qtKey, unsigned nativeKey) {
    // Qt's key 0 means Qt has no code for the key, so the platform key number names it; any other
    // key goes through the constexpr table, which gives NamedKey::None for unlisted keys.
    return qtKey == 0 ? x11::namedKeyOfSymbol(nativeKey) : namedKey(qtKey);
}

unsigned modifierBits(Qt::KeyboardModifiers modifiers) {
    unsigned bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= MOD_SHIFT;
    if (modifiers & Qt::ControlModifier) bits |= MOD_CTRL;
    if (modifiers & Qt::AltModifier) bits |= MOD_ALT;
    if (modifiers & Qt::MetaModifier) bits |= MOD_SYS;  // the logo key on Linux and Windows
    if (modifiers & Qt::KeypadModifier) bits |= MOD_KEYPAD;
    return bits;
}

unsigned keyModifierBits(Qt::KeyboardModifiers modifiers, unsigned nativeKey) {
    // The keypad bit can come from Qt's modifiers or from the key symbol; either one sets it.
    return modifierBits(modifiers) | (x11::isKeypadSymbol(nativeKey) ? MOD_KEYPAD : 0u);
}

unsigned buttonBits(Qt::MouseButtons buttons) {
    unsigned bits = 0;
    if (buttons & Qt::LeftButton) bits |= BUTTON_LEFT;
    if (buttons & Qt::MiddleButton) bits |= BUTTON_MIDDLE;
    if (buttons & Qt::RightButton) bits |= BUTTON_RIGHT;
    if (buttons & Qt::XButton1) bits |= BUTTON_X1;
    if (buttons & Qt::XButton2) bits |= BUTTON_X2;
    return bits;
}

Button button(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return Button::Left;
        case Qt::MiddleButton:
            return Button::Middle;
        case Qt::RightButton:
            return Button::Right;
        case Qt::XButton1:
            return Button::X1;
        case Qt::XButton2:
            return Button::X2;
        default:
            // Qt::NoButton and any button beyond the five listed become Button::None.
            return Button::None;
    }
}

void dispatchKey(Element* element, const QKeyEvent& event) {
    const QString text = event.text();
    // A press with no text, such as an arrow key, gives 0.
    const char32_t first = text.isEmpty() ? 0 : text.at(0).unicode();
    const int key = event.key();
    const unsigned nativeKey = event.nativeVirtualKey();
    // Keys under the same modifiers each get their own bits: for example keypad 5 under Shift
    // gives MOD_SHIFT plus MOD_KEYPAD.
    dispatch::key(element, namedKey(key, nativeKey), keyBase(key), first,
                  keyModifierBits(event.modifiers(), nativeKey));
}

}  // namespace kit::qt
