#include "kit/canvas/win32/WindowTarget.h"

#include "kit/canvas/win32/conversions.h"
#include "kit/gui/win32/ChangedPixels.h"

namespace kit {

WindowTarget::WindowTarget(CanvasWindow* canvas) : canvas_(canvas) {
    // The window keeps what changed until the GUI kit shows it, after the handler that drew.
    surface_.onChanged([this](const Rect& rect) {
        if (CanvasWindow* c = this->canvas()) c->changed(rect.left, rect.top, rect.right, rect.bottom);
    });
    activate();
}

CanvasWindow* WindowTarget::canvas() const {
    return win32::isLive(canvas_) ? canvas_ : nullptr;
}

bool WindowTarget::activate() {
    const CanvasWindow* c = canvas();
    if (!c) return false;
    width_ = c->width();
    height_ = c->height();
    pixelsPerMmX_ = c->pixelsPerMmX();
    ratio_ = c->deviceRatio();
    return c->bits() != nullptr;
}

// The surface is pointed at the window's pixels at each use, so that it never holds on to a window that is gone
// nor to pixels that a resize has replaced.
Surface* WindowTarget::surface() {
    const CanvasWindow* c = canvas();
    if (!c) return nullptr;
    surface_.bind(pixelsOf(*c));
    return &surface_;
}

long WindowTarget::show() {
    CanvasWindow* c = canvas();
    return c ? c->showChanged() : 0;
}

}  // namespace kit
