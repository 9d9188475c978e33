#pragma once

// How the kit calls the program's handlers, and what follows every call: the canvases show what the
// handler drew, and HANDLER_CLOSE ends the main loop.

#include <string>

#include "kit/gui/Element.h"
#include "kit/gui/HandlerRegistry.h"

class QKeyEvent;

namespace kit {

class CanvasWidget;

namespace dispatch {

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

// A key press at the element: to the first element outward from it whose K_ANY names a key handler.
void key(Element* element, const QKeyEvent& event);

// Shows the changed rectangles of every canvas; while a canvas is painting, once the paint is over.
void showAllChanged();

void addCanvas(CanvasWidget* canvas);
void removeCanvas(CanvasWidget* canvas);

// Marks a canvas paint in progress: showing is deferred while one runs.
class PaintScope {
  public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    static bool active();
};

// The main loop: mainLoop() runs it; a request ends it, or makes the next run return at once.
void runLoop();
void requestLoopEnd();
// A dialog was closed by the user: the loop ends when no dialog remains visible.
void dialogClosed();
void addDialog(QWidget* dialog);
void reset();

}  // namespace dispatch
}  // namespace kit
