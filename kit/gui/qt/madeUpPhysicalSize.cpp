#include "kit/gui/qt/madeUpPhysicalSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "kit/gui/lengthUnits.h"

namespace kit {

namespace {

// QPlatformScreen's resolution for a screen that states no size.
constexpr double MADE_UP_DOTS_PER_INCH = 100;

// Qt reads QT_SCALE_FACTOR as a decimal number and ignores it when it is not one.
double qtScaleFactor() {
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

// Measured with Qt 6.4.2 on sway 1.7's headless output of 1280 × 1024 logical pixels, which states 0 × 0 mm:
// 325.12 × 260.096 mm, exactly 100 dots per inch of the geometry; with QT_SCALE_FACTOR 1.5 the same millimetres
// over a geometry of 853 × 683, where the rounding leaves 66.64 and 66.70 dots per inch, not 100 / 1.5.
bool madeUpAxis(double millimetres, int pixels, double scaleFactor) {
    const double platformPixels = millimetres / MM_PER_INCH * MADE_UP_DOTS_PER_INCH;
    const double whole = std::round(platformPixels);
    return whole >= 1 && std::abs(platformPixels - whole) < 1e-6 && std::round(whole / scaleFactor) == pixels;
}

}  // namespace

bool madeUpPhysicalSize(QStringView platform, QSizeF millimetres, QSize geometry, double scaleFactor) {
    return platform.startsWith(u"wayland") && madeUpAxis(millimetres.width(), geometry.width(), scaleFactor) &&
           madeUpAxis(millimetres.height(), geometry.height(), scaleFactor);
}

bool madeUpPhysicalSize(const QScreen& screen) {
    return madeUpPhysicalSize(QGuiApplication::platformName(), screen.physicalSize(), screen.geometry().size(),
                              qtScaleFactor());
}

}  // namespace kit
