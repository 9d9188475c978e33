#pragma once

// A canvas target that becomes the clipboard's picture: a vector picture (SVG) of W × H pixels whose
// physical size is the one those pixels have on the screen, and beside it a bitmap (PNG) of the same pixels.
// The pixels are the canvas's device pixels, measured as the canvas measures them
// (kit/gui/qt/screenPixelsPerMm.h), so the picture keeps its size in millimetres at every device pixel ratio.
// Both are recorded from the same primitives; nothing is cleared or painted under them, so whatever is not
// drawn stays transparent. Destroying the target puts both on the clipboard, replacing what it held.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>
#include <string>

#include "kit/canvas/RasterSurface.h"
#include "kit/canvas/Target.h"
#include "kit/canvas/TeeSurface.h"
#include "kit/canvas/qt/PainterSurface.h"

namespace kit {

class ClipboardTarget final : public Target {
  public:
    // size: "WxH", two decimal numbers joined by a lower-case x. nullptr when it is malformed, either number
    // is zero or the picture would be too large, or when there is no application to own the clipboard.
    static std::unique_ptr<ClipboardTarget> create(const std::string& size);
    ~ClipboardTarget() override;
    ClipboardTarget(const ClipboardTarget&) = delete;
    ClipboardTarget& operator=(const ClipboardTarget&) = delete;

    bool activate() override { return painter_.isActive(); }
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    double pixelsPerMmX() const override { return pixelsPerMmX_; }
    double deviceRatio() const override { return ratio_; }
    Surface* surface() override { return painter_.isActive() ? &tee_ : nullptr; }

  private:
    ClipboardTarget(int width, int height);

    double ratio_;  // of the window the copy is made from: the canvas's device pixels per picture pixel
    double pixelsPerMmX_;
    double pixelsPerMmY_;
    QBuffer svg_;
    QSvgGenerator generator_;
    QPainter painter_;
    QImage image_;
    PainterSurface vector_{&painter_};
    RasterSurface bitmap_;
    TeeSurface tee_{&vector_, &bitmap_};
};

}  // namespace kit
