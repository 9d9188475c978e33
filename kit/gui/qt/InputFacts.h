#pragma once

// Qt's input as the kit's platform-neutral facts (kit/gui/InputFacts.h): the one place where Qt's keys,
// modifiers and buttons are translated.

#include <QtCore/qnamespace.h>

#include "kit/gui/InputFacts.h"

class QKeyEvent;

namespace kit {

class Element;

namespace qt {

// The keys Qt reports by name; NamedKey::None for the others.
constexpr NamedKey namedKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace:
            return NamedKey::Backspace;
        case Qt::Key_Tab:
            return NamedKey::Tab;
        case Qt::Key_Backtab:
            return NamedKey::Backtab;
        case Qt::Key_Return:
            return NamedKey::Return;
        case Qt::Key_Enter:
            return NamedKey::Enter;
        case Qt::Key_Home:
            return NamedKey::Home;
        case Qt::Key_Up:
            return NamedKey::Up;
        case Qt::Key_PageUp:
            return NamedKey::PageUp;
        case Qt::Key_Left:
            return NamedKey::Left;
        case Qt::Key_Clear:
            return NamedKey::Clear;
        case Qt::Key_Right:
            return NamedKey::Right;
        case Qt::Key_End:
            return NamedKey::End;
        case Qt::Key_Down:
            return NamedKey::Down;
        case Qt::Key_PageDown:
            return NamedKey::PageDown;
        case Qt::Key_Insert:
            return NamedKey::Insert;
        case Qt::Key_Delete:
            return NamedKey::Delete;
        case Qt::Key_Pause:
            return NamedKey::Pause;
        case Qt::Key_Escape:
            return NamedKey::Escape;
        case Qt::Key_F1:
            return NamedKey::F1;
        case Qt::Key_F2:
            return NamedKey::F2;
        case Qt::Key_F3:
            return NamedKey::F3;
        case Qt::Key_F4:
            return NamedKey::F4;
        case Qt::Key_F5:
            return NamedKey::F5;
        case Qt::Key_F6:
            return NamedKey::F6;
        case Qt::Key_F7:
            return NamedKey::F7;
        case Qt::Key_F8:
            return NamedKey::F8;
        case Qt::Key_F9:
            return NamedKey::F9;
        case Qt::Key_F10:
            return NamedKey::F10;
        case Qt::Key_F11:
            return NamedKey::F11;
        case Qt::Key_F12:
            return NamedKey::F12;
        case Qt::Key_Print:
            return NamedKey::Print;
        case Qt::Key_SysReq:
            return NamedKey::SysReq;
        case Qt::Key_Menu:
            return NamedKey::Menu;
        default:
            return NamedKey::None;
    }
}

// The name of a key press: by Qt's key, or, for a key Qt does not know (key() 0), by the platform's own key
// number (nativeVirtualKey(): an X key symbol under X11 and Wayland).
NamedKey namedKey(int qtKey, unsigned nativeKey);

// The character a key stands for: Qt's key value for the keys it names by their character (letters upper
// case, Latin-1 by its code); 0 for the others.
constexpr char32_t keyBase(int qtKey) {
    return qtKey > 0 && qtKey < 0x01000000 ? static_cast<char32_t>(qtKey) : 0;
}

unsigned modifierBits(Qt::KeyboardModifiers modifiers);
// The modifiers of a key press: Qt's, with the keypad's bit also for a key whose platform key number is a
// keypad symbol (Qt's Wayland platform does not report the keypad modifier).
unsigned keyModifierBits(Qt::KeyboardModifiers modifiers, unsigned nativeKey);
unsigned buttonBits(Qt::MouseButtons buttons);
Button button(Qt::MouseButton button);

// A key press at the element, to the kit's key dispatch.
void dispatchKey(Element* element, const QKeyEvent& event);

}  // namespace qt
}  // namespace kit
