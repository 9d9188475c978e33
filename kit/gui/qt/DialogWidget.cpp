/*
 * Sends a dialog window's keys to the kit's key dispatch, turns its close into a hide plus
 * dispatch::dialogClosed, and keeps Tab from moving focus.
 */
#include "kit/gui/qt/DialogWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "kit/gui/Dispatch.h"
#include "kit/gui/qt/InputFacts.h"

namespace kit {

DialogWidget::DialogWidget(Element* element) : QWidget(nullptr, Qt::Window), element_(element) {}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    qt::dispatchKey(element_, *event);
    event->accept();
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // Ignored, so that Qt does not close the window itself.
    event->ignore();
    hide();
    dispatch::dialogClosed();
}

bool DialogWidget::focusNextPrevChild(bool) {
    return false;
}

}  // namespace kit
