#pragma once

// A canvas target on one page of the system's default printer: the page's printable area in the printer's own
// device pixels. Making it starts the document and its page; destroying it ends them, which hands the job to
// the printer. No dialog: the default printer with its default settings, or no target at all.

#include "kit/gui/win32/windowsApi.h"

#include <memory>
#include <optional>
#include <string>

#include "kit/canvas/Target.h"
#include "kit/canvas/win32/GdiSurface.h"
#include "kit/gui/win32/InputPause.h"

namespace kit {

class PrinterTarget final : public Target {
  public:
    // nullptr when there is no default printer or it cannot start a document. The job is listed in the
    // printer's queue under jobName.
    static std::unique_ptr<PrinterTarget> create(const std::string& jobName);
    ~PrinterTarget() override;
    PrinterTarget(const PrinterTarget&) = delete;
    PrinterTarget& operator=(const PrinterTarget&) = delete;

    bool activate() override { return width_ > 0 && height_ > 0; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    double pixelsPerMmX() const override { return pixelsPerMmX_; }
    Surface* surface() override { return &*surface_; }

  private:
    // dc: a printer's device context with its document and page started; owned from here on, as the pause.
    PrinterTarget(HDC dc, std::unique_ptr<win32::InputPause> pause);

    std::unique_ptr<win32::InputPause> pause_;  // until the document has ended
    HDC dc_;
    int width_;
    int height_;
    double pixelsPerMmX_;
    std::optional<GdiSurface> surface_;  // let go before the page ends
};

}  // namespace kit
