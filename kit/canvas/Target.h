#pragma once

// Where a canvas's drawing goes (a window, an image, a printed page, a clipboard picture) and what showing
// it means. Each target hands out the surface that draws on it. Kit-internal.

namespace kit {

class Surface;

class Target {
  public:
    virtual ~Target() = default;

    // Brings width() and height() up to date; false when the target cannot be drawn on.
    virtual bool activate() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double pixelsPerMmX() const = 0;
    // Device pixels per device-independent pixel: a mark size or a font size in pixels is scaled by it.
    virtual double deviceRatio() const { return 1.0; }

    // The surface to draw on now, or nullptr when there is nothing to draw on (a window already gone).
    virtual Surface* surface() = 0;

    // Puts on the screen what was drawn and is not shown yet; the number of pixels shown. Only a window shows.
    virtual long show() { return 0; }
};

}  // namespace kit
