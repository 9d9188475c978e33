/*
 * Reads the primary screen's pixel geometry, device pixel ratio and physical size in millimetres,
 * and divides them to give device pixels per millimetre.
 */
#include "tests/support/screenPixelsPerMm.h"

#include <QGuiApplication>
#include <QScreen>

double screenPixelsPerMm(Qt::Orientation along) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSizeF mm = screen->physicalSize();
    return along == Qt::Horizontal ? screen->geometry().width() * screen->devicePixelRatio() / mm.width()
                                   : screen->geometry().height() * screen->devicePixelRatio() / mm.height();
}
