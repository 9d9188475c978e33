// The X11 parts where Qt's X11 platform is not in the build: no exact pointer positions, and the wheel as
// reported.

#include "kit/gui/qt/x11/PointerFilter.h"
#include "kit/gui/qt/x11/wheelTurn.h"

namespace kit {

void PointerFilter::watch() {}

bool PointerFilter::exactPosition(quintptr, quint64, QPointF&) {
    return false;
}

bool PointerFilter::position(quintptr, quint64, QPointF&) const {
    return false;
}

bool PointerFilter::nativeEventFilter(const QByteArray&, void*, qintptr*) {
    return false;
}

int x11::wheelTurn(QPoint angleDelta, Qt::KeyboardModifiers) {
    return angleDelta.y();
}

}  // namespace kit
