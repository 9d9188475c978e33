#include "kit/canvas/WindowTarget.h"

namespace kit {

WindowTarget::WindowTarget(CanvasWidget* widget) : widget_(widget) {
    // The widget keeps what changed until the GUI kit shows it, after the handler that drew.
    surface_.onChanged([this](const QRect& rect) {
        if (widget_) widget_->changed(rect);
    });
    activate();
}

bool WindowTarget::activate() {
    if (!widget_) return false;
    const QImage& image = widget_->image();
    width_ = image.width();
    height_ = image.height();
    pixelsPerMmX_ = widget_->pixelsPerMmX();
    pixelsPerMmY_ = widget_->pixelsPerMmY();
    ratio_ = widget_->ratio();
    return !image.isNull();
}

// The surface is pointed at the widget's image at each use, so that it never holds on to a widget that is gone.
Surface* WindowTarget::surface() {
    if (!widget_) return nullptr;
    surface_.bind(&widget_->image());
    return &surface_;
}

long WindowTarget::show() {
    return widget_ ? widget_->showChanged() : 0;
}

}  // namespace kit
