#pragma once

// Handlers that record every pointer and key event they get, for tests of how a GUI kit's events reach the
// handlers. Portable: the Qt and the Win32 test programs both use it.

#include <string>
#include <vector>

namespace kit {
class Element;
}

// A pointer event as a handler got it; button and pressed are 0 for motions and wheel turns.
struct PointerCall {
    int button, pressed, x, y;
    std::string status;
};

struct InputCalls {
    std::string sequence;  // a letter a call in order: B button, M motion, W wheel, K key
    std::vector<PointerCall> buttons;
    std::vector<PointerCall> motions;
    std::vector<float> wheelDeltas;
    std::vector<PointerCall> wheelAt;
    std::vector<int> keys;
    std::vector<kit::Element*> keyElements;
};

// Where the handlers below record: each test program that links them defines it.
InputCalls& inputRecord();

// Each records its call and returns kit::HANDLER_DEFAULT.
int recordButton(kit::Element* e, int button, int pressed, int x, int y, char* status);
int recordMotion(kit::Element* e, int x, int y, char* status);
int recordWheel(kit::Element* e, float delta, int x, int y, char* status);
int recordKey(kit::Element* e, int key);
