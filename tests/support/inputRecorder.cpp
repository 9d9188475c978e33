/*
 * Each handler appends its letter to the shared sequence and its arguments to its own list; where
 * that record lives is left to inputRecord().
 */
#include "tests/support/inputRecorder.h"

#include "kit/gui/Handlers.h"

int recordButton(kit::Element*, int button, int pressed, int x, int y, char* status) {
    InputCalls& record = inputRecord();
    record.sequence += 'B';
    // status is copied into a std::string, so the record outlives the handler's buffer.
    record.buttons.push_back({button, pressed, x, y, status});
    return kit::HANDLER_DEFAULT;
}

int recordMotion(kit::Element*, int x, int y, char* status) {
    InputCalls& record = inputRecord();
    record.sequence += 'M';
    // Motions and wheel turns reuse PointerCall with button and pressed left at 0.
    record.motions.push_back({0, 0, x, y, status});
    return kit::HANDLER_DEFAULT;
}

int recordWheel(kit::Element*, float delta, int x, int y, char* status) {
    InputCalls& record = inputRecord();
    record.sequence += 'W';
    record.wheelDeltas.push_back(delta);
    record.wheelAt.push_back({0, 0, x, y, status});
    return kit::HANDLER_DEFAULT;
}

int recordKey(kit::Element* e, int key) {
    InputCalls& record = inputRecord();
    record.sequence += 'K';
    record.keys.push_back(key);
    record.keyElements.push_back(e);
    return kit::HANDLER_DEFAULT;
}
