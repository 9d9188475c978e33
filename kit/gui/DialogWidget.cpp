/*
 * Top-level window of a DIALOG element: forwards key presses to dispatch, turns closing into
 * hiding plus dialogClosed(), and keeps Tab from moving focus.
 */
#include "kit/gui/DialogWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "kit/gui/Dispatch.h"

namespace kit {

DialogWidget::DialogWidget(Element* element) : QWidget(nullptr, Qt::Window), element_(element) {}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    dispatch::key(element_, *event);
    event->accept();
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
    dispatch::dialogClosed();
}

bool DialogWidget::focusNextPrevChild(bool) {
    return false;
}

}  // namespace kit
