#pragma once

// The display object: sets the canvas attributes all drawing inherits, fits a world window to the canvas's
// proportions and shifts it by pointer drags. The window belongs to the caller: each operation takes it whole
// and returns the window it leaves installed in the canvas. Every window the program shows goes through
// install(), so all of them obey one rule.

#include "kit/canvas/Canvas.h"

class Dsp {
  public:
    explicit Dsp(kit::Canvas* canvas);
    virtual ~Dsp() = default;

    // Keeps the window's centre, scales it by factor, widens one extent to the canvas's h / w and installs it.
    // A canvas without area, a factor of zero or less, or a result that install() refuses installs the window
    // as it is.
    kit::WorldWindow fitWindow(const kit::WorldWindow& window, double factor);

    // Shifts the window so that the world point grabbed at the press (lastX, lastY) lies under the pointer,
    // whose world position (x, y) was taken under the window in force before this call.
    kit::WorldWindow dragPan(const kit::WorldWindow& window, double x, double y);

    // Installs the window `to` that replaces `from` and returns it, unless it is no longer a usable window
    // (bounds that overflow or can no longer be told apart): then installs `from` again and returns it.
    kit::WorldWindow install(const kit::WorldWindow& from, const kit::WorldWindow& to);

    kit::Canvas* canvas;
    double lastX = 0.0;
    double lastY = 0.0;

  private:
    bool usable(const kit::WorldWindow& from, const kit::WorldWindow& to) const;
};
