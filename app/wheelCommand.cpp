/*
 * Zooms by a tenth of the wheel delta, but only when the wheel turns over the data canvas.
 */
#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "kit/gui/Handlers.h"

int drvMouseWheel(kit::Element* element, float delta, int, int, char*) {
    if (element == hDataScreen) thePrj->zoomBy(static_cast<double>(delta) * 0.1);
    return kit::HANDLER_DEFAULT;
}
