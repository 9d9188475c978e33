#pragma once

// A canvas target on a canvas element's window: draws into the window's DIB section and shows only the
// rectangles that changed. The window belongs to the GUI kit; once it is gone (the kit closed) the target
// draws and shows nothing and keeps its last size.

#include "kit/canvas/RasterSurface.h"
#include "kit/canvas/Target.h"
#include "kit/gui/lengthUnits.h"
#include "kit/gui/win32/CanvasWindow.h"

namespace kit {

class WindowTarget final : public Target {
  public:
    // canvas may be null: the target then never draws.
    explicit WindowTarget(CanvasWindow* canvas);

    bool activate() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    double pixelsPerMmX() const override { return pixelsPerMmX_; }
    double deviceRatio() const override { return ratio_; }
    Surface* surface() override;
    long show() override;

  private:
    // The canvas window while it lives, else nullptr.
    CanvasWindow* canvas() const;

    CanvasWindow* canvas_;
    RasterSurface surface_;
    int width_ = 0;
    int height_ = 0;
    double pixelsPerMmX_ = DEFAULT_PIXELS_PER_MM;
    double ratio_ = 1.0;
};

}  // namespace kit
