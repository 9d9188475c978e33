#pragma once

// How the kit calls the program's handlers, and what follows every call: the canvases show what the
// handler drew, and HANDLER_CLOSE ends the main loop. A backend reports each event here in platform-neutral
// facts (InputFacts.h); the rules below make the values the handlers receive.

#include <string>

#include "kit/gui/Element.h"
#include "kit/gui/HandlerRegistry.h"
#include "kit/gui/InputFacts.h"

namespace kit::dispatch {

void afterHandler(int result);

// Calls the handler named by the element's event attribute if one is registered with the signature H.
// Returns its code, or HANDLER_DEFAULT when none ran.
template <class H, class... Args>
int call(Element* element, const std::string& attribute, Args... args) {
    const H handler = registry::findAs<H>(element->attribute(attribute));
    if (!handler) return HANDLER_DEFAULT;
    const int result = handler(element, args...);
    afterHandler(result);
    return result;
}

// A key press at the element (see translateKey() for the facts): to the first element outward from it whose
// K_ANY names a key handler.
void key(Element* element, NamedKey named, char32_t base, char32_t text, unsigned modifiers);

// Pointer events on a canvas: x, y in its pixels from the top left (pointerPixel()), modifiers ModifierBit,
// buttonsHeld ButtonBit (at a press including the button pressed, at a release without it).
void button(Element* canvas, Button button, bool pressed, int x, int y, unsigned modifiers, unsigned buttonsHeld,
            bool doubleClick);
void motion(Element* canvas, int x, int y, unsigned modifiers, unsigned buttonsHeld);
// turn: the vertical turn in 120ths of a notch, positive away from the user. Returns false, calling nothing,
// when there is no vertical turn (a sideways one), for the platform to handle.
bool wheel(Element* canvas, int turn, int x, int y, unsigned modifiers, unsigned buttonsHeld);
// The canvas has a new size in pixels, or must be painted.
void resize(Element* canvas, int width, int height);
void redraw(Element* canvas);

// The main loop: mainLoop() runs it; a request ends it, or makes the next run return at once.
void runLoop();
void requestLoopEnd();
// A dialog was closed by the user: the loop ends when no dialog remains visible.
void dialogClosed();
void addDialog(Element* dialog);
void reset();

}  // namespace kit::dispatch
