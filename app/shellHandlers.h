#pragma once

// The application shell's canvas handlers; the pointer handlers live with the controller.

namespace kit {
class Element;
}

// Set at start; the first redraw clears it and shows the help screen instead of the picture.
extern bool firstRedisplay;

int drvResize(kit::Element* element, int width, int height);
int drvRedisplay(kit::Element* element, float posx, float posy);
int drvKeyCrtl(kit::Element* element, int key);
int drvMouseWheel(kit::Element* element, float delta, int x, int y, char* status);

// The box colour a key selects, or -1 when the key selects none.
long colorOfKey(int key);
