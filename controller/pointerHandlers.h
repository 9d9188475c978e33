#pragma once

// The canvas's pointer handlers and the flag they share: 1 from a press of any button on the canvas until the
// next release of any button on the canvas.

namespace kit {
class Element;
}

extern int buttonDown;

int drvMouseBt(kit::Element* element, int button, int pressed, int x, int y, char* status);
int drvMouseMv(kit::Element* element, int x, int y, char* status);
