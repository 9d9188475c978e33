#pragma once

// The display object: sets the canvas attributes all drawing inherits, fits a world window to the canvas's
// proportions and shifts it by pointer drags. The window belongs to the caller: each operation takes it whole
// and returns the window it leaves installed in the canvas.

#include "kit/canvas/Canvas.h"

class Dsp {
  public:
    explicit Dsp(kit::Canvas* canvas);
    virtual ~Dsp() = default;

    // Keeps the window's centre, scales it by factor, widens one extent to the canvas's h / w and installs it.
    // A canvas without area, a factor of zero or less, or a result that is no longer a usable window (bounds
    // that overflow or can no longer be told apart) leaves the window as it is.
    kit::WorldWindow fitWindow(const kit::WorldWindow& window, double factor);

    // Shifts the window so that the world point grabbed at the press (lastX, lastY) lies under the pointer,
    // whose world position (x, y) was taken under the window in force before this call.
    kit::WorldWindow dragPan(const kit::WorldWindow& window, double x, double y);

    kit::Canvas* canvas;
    double lastX = 0.0;
    double lastY = 0.0;

  private:
    // Installs the new window and returns it, unless it would be unusable (see usable()): then returns the
    // old one.
    kit::WorldWindow install(const kit::WorldWindow& from, const kit::WorldWindow& to);
    bool usable(const kit::WorldWindow& from, const kit::WorldWindow& to) const;
};
