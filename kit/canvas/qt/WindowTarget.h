#pragma once

// A canvas target on a canvas element's window: draws into the widget's image and shows only the rectangles
// that changed. The widget belongs to the GUI kit; once it is gone (the kit closed) the target draws and
// shows nothing and keeps its last size.

#include <QPointer>

#include "kit/canvas/RasterSurface.h"
#include "kit/canvas/Target.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "kit/gui/qt/screenPixelsPerMm.h"

namespace kit {

class WindowTarget final : public Target {
  public:
    // widget may be null: the target then never draws.
    explicit WindowTarget(CanvasWidget* widget);

    bool activate() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    double pixelsPerMmX() const override { return pixelsPerMmX_; }
    double deviceRatio() const override { return ratio_; }
    Surface* surface() override;
    long show() override;

  private:
    QPointer<CanvasWidget> widget_;
    RasterSurface surface_;
    int width_ = 0;
    int height_ = 0;
    double pixelsPerMmX_ = DEFAULT_PIXELS_PER_MM;
    double ratio_ = 1.0;
};

}  // namespace kit
