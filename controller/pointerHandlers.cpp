/*
 * Forwards pointer events on the data canvas to thePrj, while events on other elements pass
 * through with HANDLER_DEFAULT. buttonDown gates motion, so only moves made while a button is held
 * reach mouseMove.
 */
#include "controller/pointerHandlers.h"

#include "controller/Prj.h"
#include "kit/gui/Handlers.h"

int buttonDown = 0;

int drvMouseBt(kit::Element* element, int button, int pressed, int x, int y, char* status) {
    if (element != hDataScreen) return kit::HANDLER_DEFAULT;
    if (pressed == 1) {
        buttonDown = 1;
        thePrj->mousePress(button, x, y, kit::isCtrl(status), kit::isOtherButtonDown(status, button));
    } else {
        buttonDown = 0;
        thePrj->mouseRelease(button, x, y, kit::isOtherButtonDown(status, button));
    }
    return kit::HANDLER_DEFAULT;
}

int drvMouseMv(kit::Element* element, int x, int y, char*) {
    if (element == hDataScreen && buttonDown != 0) thePrj->mouseMove(x, y);
    return kit::HANDLER_DEFAULT;
}
