// Modal boxes: Qt's message box, run in its own nested loop.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "kit/gui/Backend.h"
#include "kit/gui/qt/qtText.h"

namespace kit::backend {

void messageBox(const std::string& title, const std::string& text, const std::string& buttonText) {
    if (!QApplication::instance()) return;
    QMessageBox box;
    box.setWindowTitle(qtText(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(qtText(text));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* button = box.addButton(qtText(buttonText), QMessageBox::AcceptRole);
    box.setDefaultButton(button);
    box.setEscapeButton(button);
    box.exec();
}

}  // namespace kit::backend
