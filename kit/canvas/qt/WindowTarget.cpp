#include "kit/canvas/qt/WindowTarget.h"

#include "kit/canvas/qt/conversions.h"

namespace kit {

WindowTarget::WindowTarget(CanvasWidget* widget) : widget_(widget) {
    // The widget keeps what changed until the GUI kit shows it, after the handler that drew.
    surface_.onChanged([this](const Rect& rect) {
        if (widget_) widget_->changed(toQRect(rect));
    });
    activate();
}

bool WindowTarget::activate() {
    if (!widget_) return false;
    const QImage& image = widget_->image();
    width_ = image.width();
    height_ = image.height();
    pixelsPerMmX_ = widget_->pixelsPerMmX();
    ratio_ = widget_->ratio();
    return !image.isNull();
}

// The surface is pointed at the widget's image at each use, so that it never holds on to a widget that is gone
// nor to pixels that a resize has replaced.
Surface* WindowTarget::surface() {
    if (!widget_) return nullptr;
    surface_.bind(pixelsOf(widget_->image()));
    return &surface_;
}

long WindowTarget::show() {
    return widget_ ? widget_->showChanged() : 0;
}

}  // namespace kit
