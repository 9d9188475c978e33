#include "kit/canvas/qt/PrinterTarget.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinterInfo>

#include "kit/gui/qt/screenPixelsPerMm.h"

namespace kit {

std::unique_ptr<PrinterTarget> PrinterTarget::create(const std::string& jobName) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    // A QPrinter made without a printer quietly becomes a PDF writer, so the printer is looked up first.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return nullptr;
    std::unique_ptr<PrinterTarget> target(new PrinterTarget(printer, jobName));
    // The constructor starts nothing on a printer that writes files instead.
    if (target->printer_.outputFormat() != QPrinter::NativeFormat) return nullptr;
    return target;
}

PrinterTarget::PrinterTarget(const QPrinterInfo& printer, const std::string& jobName)
    : printer_(printer, QPrinter::HighResolution) {
    printer_.setDocName(QString::fromStdString(jobName));
    printer_.setFullPage(false);
    // The toolkit starts with margins of its own; the printable area is the page less the printer's.
    const QPageLayout layout = printer_.pageLayout();
    printer_.setPageMargins(layout.minimumMargins(), layout.units());
    if (printer_.outputFormat() == QPrinter::NativeFormat) painter_.begin(&printer_);
}

PrinterTarget::~PrinterTarget() {
    if (painter_.isActive()) painter_.end();
}

double PrinterTarget::pixelsPerMmX() const {
    return printer_.resolution() / MM_PER_INCH;
}

}  // namespace kit
