/*
 * Canvas resize and redraw handlers that forward to the controller thePrj; the first redraw shows
 * the help screen instead of the picture.
 */
#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "kit/gui/Handlers.h"

bool firstRedisplay = true;

int drvResize(kit::Element*, int width, int height) {
    thePrj->resize(width, height);
    return kit::HANDLER_DEFAULT;
}

int drvRedisplay(kit::Element*, float, float) {
    if (firstRedisplay) {
        firstRedisplay = false;
        thePrj->help();
        return kit::HANDLER_DEFAULT;
    }
    thePrj->redraw();
    return kit::HANDLER_DEFAULT;
}
