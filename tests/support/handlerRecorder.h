#pragma once

// Handlers that record every call they get, for tests of how the GUI kit's events reach the handlers.

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <string>
#include <vector>

namespace kit {
class Element;
}

// A pointer event as a handler got it; button and pressed are 0 for motions and wheel turns.
struct PointerCall {
    int button, pressed, x, y;
    std::string status;

    QPoint position() const { return {x, y}; }
};

struct HandlerCalls {
    std::string sequence;  // R resize, D redraw, B button, M motion, W wheel, K key, in order
    std::vector<QSize> resizes;
    std::vector<QSize> imageAtResize;  // the canvas image's size when the resize handler ran
    std::vector<QPointF> redraws;
    std::vector<PointerCall> buttons;
    std::vector<PointerCall> motions;
    std::vector<float> wheelDeltas;
    std::vector<PointerCall> wheelAt;
    std::vector<int> keys;
    std::vector<kit::Element*> keyElements;
};

// The calls of the handlers below since the record was last cleared.
extern HandlerCalls recorded;

// Each records its call and returns kit::HANDLER_DEFAULT.
int recordResize(kit::Element* e, int width, int height);
int recordRedraw(kit::Element* e, float x, float y);
int recordButton(kit::Element* e, int button, int pressed, int x, int y, char* status);
int recordMotion(kit::Element* e, int x, int y, char* status);
int recordWheel(kit::Element* e, float delta, int x, int y, char* status);
int recordKey(kit::Element* e, int key);

// Clears the record and registers the handlers above as onResize, onRedraw, onButton, onMotion, onWheel and
// onKey.
void recordHandlers();
