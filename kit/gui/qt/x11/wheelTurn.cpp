#include "kit/gui/qt/x11/wheelTurn.h"

#include <QGuiApplication>

namespace kit::x11 {

// Qt's X11 platform swaps the wheel's directions while Alt is held: a turn arrives as a sideways one and a
// sideways tilt as a turn (seen with Qt 6.4 on Xvfb). The other platforms are taken as they report.
int wheelTurn(QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    const bool swapped = (modifiers & Qt::AltModifier) && QGuiApplication::platformName() == QLatin1String("xcb");
    return swapped ? angleDelta.x() : angleDelta.y();
}

}  // namespace kit::x11
