/*
 * Builds the status text from platform-neutral modifier and button bits. Each flag has a fixed
 * slot and holds its letter or digit when set, or a space when not, so the text's length never
 * changes.
 */
#include "kit/gui/statusText.h"

#include "kit/gui/InputFacts.h"

namespace kit {

void fillStatus(char* status, unsigned modifiers, unsigned buttonsHeld, bool doubleClick) {
    const auto flag = [](bool on, char c) { return on ? c : ' '; };
    status[STATUS_SHIFT] = flag(modifiers & MOD_SHIFT, 'S');
    status[STATUS_CTRL] = flag(modifiers & MOD_CTRL, 'C');
    status[STATUS_BUTTON1] = flag(buttonsHeld & BUTTON_LEFT, '1');
    status[STATUS_BUTTON2] = flag(buttonsHeld & BUTTON_MIDDLE, '2');
    status[STATUS_BUTTON3] = flag(buttonsHeld & BUTTON_RIGHT, '3');
    status[STATUS_DOUBLE] = flag(doubleClick, 'D');
    status[STATUS_ALT] = flag(modifiers & MOD_ALT, 'A');
    status[STATUS_SYS] = flag(modifiers & MOD_SYS, 'Y');
    status[STATUS_BUTTON4] = flag(buttonsHeld & BUTTON_X1, '4');
    status[STATUS_BUTTON5] = flag(buttonsHeld & BUTTON_X2, '5');
    // The terminator goes at STATUS_LENGTH. For example, Shift with the left button held gives 'S'
    // and '1' in their slots and spaces in the other eight.
    status[STATUS_LENGTH] = '\0';
}

}  // namespace kit
