// The toolkit's life and its event loop.

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "kit/gui/Backend.h"
#include "kit/gui/Gui.h"
#include "kit/gui/qt/ChangedPixels.h"
#include "kit/gui/qt/waylandReaders.h"

namespace kit::backend {

namespace {

QApplication* ownApplication = nullptr;  // ours to delete, or nullptr when another one was there

// How long close() waits for Qt's Wayland threads to settle before it ends the application anyway.
constexpr int SETTLE_LIMIT_MS = 2000;

// Qt's Wayland platform (6.4) reads the compositor's socket in a thread of its own: after each batch of events,
// the main thread dispatches them, announces the next read to the socket (wl_display_prepare_read) and wakes
// that thread to carry it out. Ending the application stops that thread; if the stop comes before the thread
// has run since its last wake-up, it leaves without carrying out or cancelling the announced read, and the
// second reading thread (frame callbacks), stopped next, waits for that read for ever as soon as the compositor
// sends anything more (the key releases after Ctrl+Q, say). Once both threads are back in poll() on the socket,
// the stop wakes them there and they leave cleanly; the main thread dispatches nothing more after this.
void settleWaylandReaders() {
    const QDeadlineTimer deadline(SETTLE_LIMIT_MS);
    while (!qt::waylandReadersPolling() && !deadline.hasExpired()) {
        // Events read meanwhile wait for the main thread to dispatch them before the reader polls again.
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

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
    if (ownApplication) settleWaylandReaders();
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
