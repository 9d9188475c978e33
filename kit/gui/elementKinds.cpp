/*
 * Each test checks a handle's kind, and gives false for nullptr without dereferencing it.
 */
#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"

namespace kit {

bool isDialog(const Element* element) {
    return element && element->kind() == led::Kind::Dialog;
}
bool isLabel(const Element* element) {
    return element && element->kind() == led::Kind::Label;
}
bool isCanvas(const Element* element) {
    return element && element->kind() == led::Kind::Canvas;
}

}  // namespace kit
