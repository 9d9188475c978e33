#pragma once

// Whether a screen's physical size is one that the platform made up because the output states none (headless
// outputs, projectors, many TVs, virtual machines): such a size says nothing about the screen's pixels.

#include <QSize>
#include <QSizeF>
#include <QStringView>

class QScreen;

namespace kit {

// Qt's Wayland platform gives a screen without a size the size of its pixels at 100 dots per inch, counted in
// the platform's own pixels: the screen's geometry times QT_SCALE_FACTOR (scaleFactor, 1 without it), which
// Qt divides out of the geometry and rounds to whole pixels. True for such a size on a platform whose name
// starts with "wayland"; other platforms' sizes are taken as they are (the offscreen platform's 100 dots per
// inch is the size its tests count on, and X servers state theirs).
bool madeUpPhysicalSize(QStringView platform, QSizeF millimetres, QSize geometry, double scaleFactor);

// The same for a screen of the running application, with Qt's QT_SCALE_FACTOR.
bool madeUpPhysicalSize(const QScreen& screen);

}  // namespace kit
