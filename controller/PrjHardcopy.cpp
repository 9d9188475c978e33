// Print and clipboard copies of the current view.

#include <cstdio>

#include "controller/Prj.h"
#include "kit/canvas/Hardcopy.h"
#include "model/Model.h"

namespace {

// Draws only the model, through the global theModel rather than a controller's own model;
// kit::hardcopy calls it for the target canvas.
void drawCopy(kit::Canvas* target) {
    theModel->draw(target);
}

}  // namespace

void Prj::print() {
    kit::hardcopy(canvas, kit::HardcopyTarget::Printer, "kelvo.prn", drawCopy);
}

void Prj::copyToClipboard() {
    canvas->activate();
    char data[32];
    // Passes the current canvas size as text, such as "640x480".
    std::snprintf(data, sizeof data, "%dx%d", canvas->width(), canvas->height());
    kit::hardcopy(canvas, kit::HardcopyTarget::Clipboard, data, drawCopy);
}
