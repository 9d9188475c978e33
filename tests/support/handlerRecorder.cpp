#include "tests/support/handlerRecorder.h"

#include "kit/gui/Handlers.h"
#include "kit/gui/qt/CanvasWidget.h"

HandlerCalls recorded;

int recordResize(kit::Element* e, int width, int height) {
    recorded.sequence += 'R';
    recorded.resizes.emplace_back(width, height);
    kit::CanvasWidget* canvas = kit::canvasWidgetOf(e);
    recorded.imageAtResize.push_back(canvas ? canvas->image().size() : QSize());
    return kit::HANDLER_DEFAULT;
}

int recordRedraw(kit::Element*, float x, float y) {
    recorded.sequence += 'D';
    recorded.redraws.emplace_back(x, y);
    return kit::HANDLER_DEFAULT;
}

int recordButton(kit::Element*, int button, int pressed, int x, int y, char* status) {
    recorded.sequence += 'B';
    recorded.buttons.push_back({button, pressed, x, y, status});
    return kit::HANDLER_DEFAULT;
}

int recordMotion(kit::Element*, int x, int y, char* status) {
    recorded.sequence += 'M';
    recorded.motions.push_back({0, 0, x, y, status});
    return kit::HANDLER_DEFAULT;
}

int recordWheel(kit::Element*, float delta, int x, int y, char* status) {
    recorded.sequence += 'W';
    recorded.wheelDeltas.push_back(delta);
    recorded.wheelAt.push_back({0, 0, x, y, status});
    return kit::HANDLER_DEFAULT;
}

int recordKey(kit::Element* e, int key) {
    recorded.sequence += 'K';
    recorded.keys.push_back(key);
    recorded.keyElements.push_back(e);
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
