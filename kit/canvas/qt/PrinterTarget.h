#pragma once

// A canvas target on one page of the system's default printer: the page's printable area in the printer's
// own device pixels. Making it starts the document and its page; destroying it ends them, which hands the job
// to the printer. Never a file: without a default printer there is no target at all.

#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "kit/canvas/Target.h"
#include "kit/canvas/qt/PainterSurface.h"

class QPrinterInfo;

namespace kit {

class PrinterTarget final : public Target {
  public:
    // nullptr when there is no default printer (or no application to print from). The job is listed in the
    // printer's queue under jobName.
    static std::unique_ptr<PrinterTarget> create(const std::string& jobName);
    ~PrinterTarget() override;
    PrinterTarget(const PrinterTarget&) = delete;
    PrinterTarget& operator=(const PrinterTarget&) = delete;

    // False when the page could not be started.
    bool activate() override { return painter_.isActive(); }
    int width() const override { return printer_.width(); }
    int height() const override { return printer_.height(); }
    double pixelsPerMmX() const override;
    Surface* surface() override { return painter_.isActive() ? &surface_ : nullptr; }

  private:
    PrinterTarget(const QPrinterInfo& printer, const std::string& jobName);

    QPrinter printer_;
    QPainter painter_;
    PainterSurface surface_{&painter_};
};

}  // namespace kit
