#pragma once

// The wheel's vertical turn as the user made it, from what Qt reports.

#include <QtCore/qnamespace.h>
#include <QPoint>

namespace kit::x11 {

// angleDelta: the event's angleDelta() in 120ths of a notch; the vertical turn it stands for.
int wheelTurn(QPoint angleDelta, Qt::KeyboardModifiers modifiers);

}  // namespace kit::x11
