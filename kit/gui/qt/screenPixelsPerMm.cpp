#include "kit/gui/qt/screenPixelsPerMm.h"

#include <QScreen>

#include "kit/gui/qt/madeUpPhysicalSize.h"

namespace kit {

double screenPixelsPerMm(const QScreen* screen, double ratio, bool across) {
    if (!screen) return ratio * DEFAULT_PIXELS_PER_MM;
    const QSizeF mm = screen->physicalSize();
    // A size that the platform made up counts as none: it would count the ratio of a scaled output twice.
    const double size = madeUpPhysicalSize(*screen) ? 0 : across ? mm.width() : mm.height();
    // The geometry is in device-independent pixels: times the screen's ratio it is the screen's own pixels.
    const QRect pixels = screen->geometry();
    if (size > 0) return ratio * screen->devicePixelRatio() * (across ? pixels.width() : pixels.height()) / size;
    return ratio * (across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) / MM_PER_INCH;
}

}  // namespace kit
