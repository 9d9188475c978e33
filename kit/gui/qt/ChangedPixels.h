#pragma once

// Which canvases may have changed pixels to show, and when they may be shown: after each handler
// (backend::showChanged), but never from inside a paint event, where Qt forbids painting another widget.

namespace kit {

class CanvasWidget;

namespace qt {

void addCanvas(CanvasWidget* canvas);
void removeCanvas(CanvasWidget* canvas);

// Shows the changed rectangles of every canvas; while a canvas is painting, once the paint is over.
void showAllChanged();
// The toolkit ends: a show queued for after a paint is dropped with it.
void forgetQueuedShow();

// Marks a canvas paint in progress: showing is deferred while one runs.
class PaintScope {
  public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    static bool active();
};

}  // namespace qt
}  // namespace kit
