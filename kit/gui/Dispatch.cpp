#include "kit/gui/Dispatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

#include "kit/gui/CanvasWidget.h"
#include "kit/gui/KeyTranslation.h"

namespace kit::dispatch {

namespace {

struct State {
    std::vector<CanvasWidget*> canvases;
    std::vector<QPointer<QWidget>> dialogs;
    int paintDepth = 0;
    bool showQueued = false;
    bool loopRunning = false;
    bool loopEndRequested = false;
};

State& state() {
    static State s;
    return s;
}

unsigned modifierBits(Qt::KeyboardModifiers modifiers) {
    unsigned bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= KEY_SHIFT;
    if (modifiers & Qt::ControlModifier) bits |= KEY_CTRL;
    if (modifiers & Qt::AltModifier) bits |= KEY_ALT;
    if (modifiers & Qt::MetaModifier) bits |= KEY_SYS;
    if (modifiers & Qt::KeypadModifier) bits |= KEY_KEYPAD;
    return bits;
}

}  // namespace

void afterHandler(int result) {
    if (result == HANDLER_CLOSE) requestLoopEnd();
    showAllChanged();
}

void key(Element* element, const QKeyEvent& event) {
    const QString text = event.text();
    const char32_t first = text.isEmpty() ? 0 : text.at(0).unicode();
    const int code = translateKey(event.key(), first, modifierBits(event.modifiers()), event.nativeVirtualKey());
    if (code == 0) return;
    for (Element* at = element; at; at = at->parent()) {
        if (const KeyHandler handler = registry::findAs<KeyHandler>(at->attribute("K_ANY"))) {
            afterHandler(handler(at, code));
            return;
        }
    }
}

void showAllChanged() {
    State& s = state();
    if (PaintScope::active()) {
        // Painting another widget from inside a paint event is not allowed; show right after it.
        if (!s.showQueued && QCoreApplication::instance()) {
            s.showQueued = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    state().showQueued = false;
                    showAllChanged();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    // A copy: a canvas may go away while another one paints.
    const std::vector<CanvasWidget*> canvases = s.canvases;
    for (CanvasWidget* canvas : canvases)
        if (std::find(s.canvases.begin(), s.canvases.end(), canvas) != s.canvases.end()) canvas->showChanged();
}

void addCanvas(CanvasWidget* canvas) {
    state().canvases.push_back(canvas);
}

void removeCanvas(CanvasWidget* canvas) {
    std::vector<CanvasWidget*>& canvases = state().canvases;
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
}

PaintScope::PaintScope() {
    ++state().paintDepth;
}
PaintScope::~PaintScope() {
    --state().paintDepth;
}
bool PaintScope::active() {
    return state().paintDepth > 0;
}

void runLoop() {
    State& s = state();
    if (!s.loopEndRequested && QCoreApplication::instance()) {
        s.loopRunning = true;
        QCoreApplication::exec();
        s.loopRunning = false;
    }
    s.loopEndRequested = false;
}

void requestLoopEnd() {
    State& s = state();
    s.loopEndRequested = true;
    if (s.loopRunning) QCoreApplication::exit(0);
}

void dialogClosed() {
    for (const QPointer<QWidget>& dialog : state().dialogs)
        if (dialog && dialog->isVisible()) return;
    requestLoopEnd();
}

void addDialog(QWidget* dialog) {
    state().dialogs.push_back(dialog);
}

void reset() {
    State& s = state();
    s.dialogs.clear();
    s.loopEndRequested = false;
    s.showQueued = false;
}

}  // namespace kit::dispatch
