#include "kit/canvas/Hardcopy.h"

#include <memory>

#include "kit/canvas/Canvas.h"
#include "kit/canvas/Target.h"
#include "kit/canvas/hardcopyViewport.h"
#include "kit/canvas/platformTargets.h"

namespace kit {

namespace {

std::unique_ptr<Target> makeTarget(HardcopyTarget kind, const std::string& data) {
    switch (kind) {
        case HardcopyTarget::Printer:
            return printerTarget(data);
        case HardcopyTarget::Clipboard:
            return clipboardTarget(data);
    }
    return nullptr;
}

}  // namespace

void hardcopy(Canvas* source, HardcopyTarget kind, const std::string& data, DrawCallback draw) {
    std::unique_ptr<Target> made = makeTarget(kind, data);
    if (!made) return;
    // A new canvas with a new canvas's attributes, none of the source's. Leaving this function destroys it,
    // which finishes the output, also when nothing could be drawn.
    Canvas target(std::move(made));
    if (!source || !source->activate()) return;
    const int sw = source->width();
    const int sh = source->height();
    if (!target.activate()) return;
    target.window(source->window());
    const Viewport v = fitHardcopyViewport(sw, sh, target.width(), target.height());
    target.clip(v.xmin, v.xmax, v.ymin, v.ymax);
    target.viewport(v.xmin, v.xmax, v.ymin, v.ymax);
    if (draw) draw(&target);
}

}  // namespace kit
