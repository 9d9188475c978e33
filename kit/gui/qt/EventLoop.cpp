// The toolkit's life and its event loop.

#include <QApplication>

#include "kit/gui/Backend.h"
#include "kit/gui/Gui.h"
#include "kit/gui/qt/ChangedPixels.h"

namespace kit::backend {

namespace {

QApplication* ownApplication = nullptr;  // ours to delete, or nullptr when another one was there

}  // namespace

void open(int* argc, char*** argv) {
    if (QApplication::instance()) return;
    ownApplication = new QApplication(*argc, *argv);
    // The kit decides when the loop ends: on HANDLER_CLOSE, or when the user has closed every dialog.
    QApplication::setQuitOnLastWindowClosed(false);
}

ToolkitArguments toolkitArguments() {
    return {"QT-OPTION", "Every other argument goes to Qt, for example -platform xcb or -display :1."};
}

bool isOpen() {
    return QApplication::instance() != nullptr;
}

void close() {
    qt::forgetQueuedShow();
    delete ownApplication;
    ownApplication = nullptr;
}

void runEventLoop() {
    if (QCoreApplication::instance()) QCoreApplication::exec();
}

void endEventLoop() {
    QCoreApplication::exit(0);
}

}  // namespace kit::backend
