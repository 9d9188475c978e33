#pragma once

// A canvas target that becomes the clipboard's picture: an enhanced metafile recorded with the screen as its
// reference device, W × H of the canvas's device pixels, whose frame is the physical size those pixels have on
// the screen (kit/gui/win32/screenPixelsPerMm.h). Beside it the raster core draws the same primitives twice: on
// a white ground for a bitmap (CF_DIB) that every program pastes, and on a transparent one for a PNG, as the
// Linux build offers. Nothing is cleared or painted under the drawing. Destroying the target ends the
// recording and puts the three on the clipboard, replacing what it held; the bitmaps are left out when their
// memory cannot be had.

#include "kit/gui/win32/windowsApi.h"

#include <memory>
#include <optional>
#include <string>

#include "kit/canvas/PixelImage.h"
#include "kit/canvas/RasterSurface.h"
#include "kit/canvas/Target.h"
#include "kit/canvas/TeeSurface.h"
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
    double deviceRatio() const override { return ratio_; }
    Surface* surface() override { return onWhite_.isEmpty() ? static_cast<Surface*>(&*surface_) : &*all_; }

  private:
    // dc: the metafile being recorded; owned from here on.
    ClipboardTarget(HDC dc, int width, int height, double pixelsPerMmX, double ratio);
    // Puts what was drawn on the clipboard, which the caller has opened and emptied.
    void placeBitmaps();

    HDC dc_;
    int width_;
    int height_;
    double pixelsPerMmX_;
    double ratio_;                       // of the window the copy is made from
    std::optional<GdiSurface> surface_;  // let go before the recording ends
    PixelImage onWhite_;
    PixelImage transparent_;
    RasterSurface whiteSurface_;
    RasterSurface transparentSurface_;
    TeeSurface bitmaps_{&whiteSurface_, &transparentSurface_};
    std::optional<TeeSurface> all_;  // the metafile's surface and the bitmaps
};

}  // namespace kit
