/*
 * Keeps a process-wide list of canvases: each CanvasWindow adds itself in its constructor and
 * removes itself in its destructor. backend::showChanged walks a copy of the list, and isLive()
 * checks whether a pointer still names a listed canvas.
 */
#include "kit/gui/win32/ChangedPixels.h"

#include <algorithm>
#include <vector>

#include "kit/gui/Backend.h"
#include "kit/gui/win32/CanvasWindow.h"

namespace kit {

namespace {

std::vector<CanvasWindow*>& canvases() {
    static std::vector<CanvasWindow*> c;
    return c;
}

}  // namespace

namespace win32 {

void addCanvas(CanvasWindow* canvas) {
    canvases().push_back(canvas);
}

void removeCanvas(CanvasWindow* canvas) {
    std::vector<CanvasWindow*>& c = canvases();
    c.erase(std::remove(c.begin(), c.end(), canvas), c.end());
}

bool isLive(const CanvasWindow* canvas) {
    const std::vector<CanvasWindow*>& c = canvases();
    // Null is never live, and a canvas counts only while it is listed, so one destroyed by a
    // handler is skipped.
    return canvas && std::find(c.begin(), c.end(), canvas) != c.end();
}

}  // namespace win32

void backend::showChanged() {
    // A copy: a handler may close the kit while the canvases show.
    const std::vector<CanvasWindow*> all = canvases();
    for (CanvasWindow* canvas : all)
        if (win32::isLive(canvas)) canvas->showChanged();
}

}  // namespace kit
