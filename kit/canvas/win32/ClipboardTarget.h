#pragma once

// A canvas target that becomes the clipboard's picture: an enhanced metafile recorded with the screen as its
// reference device, W × H of the screen's pixels, whose frame is the physical size those pixels have on the
// screen. Nothing is cleared or painted under the drawing. Destroying the target ends the recording and puts
// the picture on the clipboard in that one format, replacing what it held.

#include "kit/gui/win32/windowsApi.h"

#include <memory>
#include <optional>
#include <string>

#include "kit/canvas/Target.h"
#include "kit/canvas/win32/GdiSurface.h"

namespace kit {

class ClipboardTarget final : public Target {
  public:
    // size: "WxH" (pictureSize.h). nullptr when it is not a picture's size or the recording cannot start.
    static std::unique_ptr<ClipboardTarget> create(const std::string& size);
    ~ClipboardTarget() override;
    ClipboardTarget(const ClipboardTarget&) = delete;
    ClipboardTarget& operator=(const ClipboardTarget&) = delete;

    bool activate() override { return true; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    double pixelsPerMmX() const override { return pixelsPerMmX_; }
    Surface* surface() override { return &*surface_; }

  private:
    // dc: the metafile being recorded; owned from here on.
    ClipboardTarget(HDC dc, int width, int height, double pixelsPerMmX);

    HDC dc_;
    int width_;
    int height_;
    double pixelsPerMmX_;
    std::optional<GdiSurface> surface_;  // let go before the recording ends
};

}  // namespace kit
