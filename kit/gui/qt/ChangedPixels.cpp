/*
 * Keeps the list of live canvases and shows their changed rectangles, putting the show off to a
 * queued call while a canvas paint is in progress. addCanvas and removeCanvas keep the list.
 * showAllChanged walks a copy of it and calls showChanged on each canvas that is still listed.
 * backend::showChanged comes here, and the one static State is shared by all of them.
 */
#include "kit/gui/qt/ChangedPixels.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

#include "kit/gui/Backend.h"
#include "kit/gui/qt/CanvasWidget.h"

namespace kit {

namespace {

struct State {
    std::vector<CanvasWidget*> canvases;
    // paintDepth counts the PaintScopes alive at once; showQueued keeps at most one deferred show
    // in the event queue.
    int paintDepth = 0;
    bool showQueued = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

namespace qt {

void addCanvas(CanvasWidget* canvas) {
    state().canvases.push_back(canvas);
}

void removeCanvas(CanvasWidget* canvas) {
    std::vector<CanvasWidget*>& canvases = state().canvases;
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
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
                    // The flag is cleared before the call, so a call that lands inside another
                    // paint can queue itself again.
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

void forgetQueuedShow() {
    state().showQueued = false;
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

}  // namespace qt

void backend::showChanged() {
    qt::showAllChanged();
}

}  // namespace kit
