/*
 * Sets the handlers' shared globals back to their start values, so the next redraw shows help
 * again.
 */
#include "app/freshStart.h"

#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "controller/pointerHandlers.h"
#include "model/Model.h"

void startFresh() {
    firstRedisplay = true;
    buttonDown = 0;
    thePrj = nullptr;
    theModel = nullptr;
    hTopMsg = nullptr;
    hDataScreen = nullptr;
}
