#pragma once

// A dialog of the GUI kit with a message label and a canvas of one size, opened on the screen at its first
// use and kept for the whole run, with a controller on that canvas: what the band, show and pan figures
// draw on. The dialogs stand side by side along the top of the screen, so that none hides another.

#include <memory>

#include "controller/Prj.h"

namespace kit {
class CanvasWidget;
}

class BenchScreen {
  public:
    // The screen with a canvas of width × height pixels; null when the kit could not make one that size.
    static BenchScreen* of(int width, int height);
    // Ends every screen's controller; called before the kit closes.
    static void closeAll();

    Prj& prj() { return *prj_; }
    kit::CanvasWidget& widget() { return *widget_; }

    // Back to the fitted view, redrawn and shown: every figure starts from the same picture.
    void reset();

  private:
    BenchScreen() = default;
    bool open(int width, int height, int left);

    std::unique_ptr<Prj> prj_;
    kit::CanvasWidget* widget_ = nullptr;
};
