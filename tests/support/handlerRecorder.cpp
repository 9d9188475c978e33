/*
 * Records resize and redraw handler calls in one global record that also serves as the input
 * record through inputRecord(), so every handler's letter lands in one shared sequence.
 */
#include "tests/support/handlerRecorder.h"

#include "kit/gui/Handlers.h"
#include "kit/gui/qt/CanvasWidget.h"

HandlerCalls recorded;

InputCalls& inputRecord() {
    return recorded;
}

int recordResize(kit::Element* e, int width, int height) {
    recorded.sequence += 'R';
    recorded.resizes.emplace_back(width, height);
    kit::CanvasWidget* canvas = kit::canvasWidgetOf(e);
    // An element without a canvas widget records an empty size, keeping imageAtResize one entry
    // per resize.
    recorded.imageAtResize.push_back(canvas ? canvas->image().size() : QSize());
    return kit::HANDLER_DEFAULT;
}

int recordRedraw(kit::Element*, float x, float y) {
    recorded.sequence += 'D';
    recorded.redraws.emplace_back(x, y);
    return kit::HANDLER_DEFAULT;
}

void recordHandlers() {
    recorded = HandlerCalls();
    kit::registerHandler("onResize", recordResize);
    kit::registerHandler("onRedraw", recordRedraw);
    kit::registerHandler("onButton", recordButton);
    kit::registerHandler("onMotion", recordMotion);
    kit::registerHandler("onWheel", recordWheel);
    kit::registerHandler("onKey", recordKey);
}
