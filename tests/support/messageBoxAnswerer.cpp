/*
 * A 10 ms timer polls the top-level widgets, hands each visible message box to the answer, and
 * after the deadline stops and rejects every visible dialog.
 */
#include "tests/support/messageBoxAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <utility>

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void(QMessageBox*)> answer, int deadline)
    : answer_(std::move(answer)), deadline_(deadline) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(10);
}

void MessageBoxAnswerer::look() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible()) {
            ++answered_;
            answer_(box);
        }
    }
    // With no deadline, or before it passes, polling simply goes on.
    if (deadline_ <= 0 || clock_.elapsed() < deadline_) return;
    timer_.stop();
    bool open = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible()) {
            open = true;
            dialog->reject();
        }
    }
    // Timed out if no box was ever answered or any dialog was still open.
    timedOut_ = answered_ == 0 || open;
}
