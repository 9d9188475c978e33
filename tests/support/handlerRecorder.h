#pragma once

// Handlers that record every call they get, for tests of how the GUI kit's events reach the handlers: the
// input handlers of inputRecorder.h and, with Qt's sizes and points, resizes and redraws.

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <vector>

#include "tests/support/inputRecorder.h"

struct HandlerCalls : InputCalls {
    // sequence also notes R resize and D redraw
    std::vector<QSize> resizes;
    std::vector<QSize> imageAtResize;  // the canvas image's size when the resize handler ran
    std::vector<QPointF> redraws;
};

// The calls of the handlers below since the record was last cleared.
extern HandlerCalls recorded;

inline QPoint positionOf(const PointerCall& call) {
    return {call.x, call.y};
}

// Each records its call and returns kit::HANDLER_DEFAULT.
int recordResize(kit::Element* e, int width, int height);
int recordRedraw(kit::Element* e, float x, float y);

// Clears the record and registers the handlers above as onResize, onRedraw, onButton, onMotion, onWheel and
// onKey.
void recordHandlers();
