#pragma once

// A canvas: drawing state, world window, viewport and clip area over one target (a window, an image, the
// printer's page or a clipboard picture). Primitives take world coordinates; each is mapped and rounded
// once here and handed to the target's surface in device pixels.
//
// Raster rules (the window and image targets draw exactly these pixels; vector targets draw the same
// shapes through the toolkit's painter). Canvas pixels count rows upwards; the device row is h − 1 − py.
// Every position is mapped by Mapping and rounded with roundPixel; everything is cut to the clip area.
// - box:    all pixels from min to max of the two rounded corners in x and in y, both ends included.
// - rect:   the border pixels of the rectangle that box() fills with the same bounds, each once.
// - line:   from the rounded start to the rounded end, both included, one pixel per step along the major
//           axis (max(|dx|, |dy|) + 1 pixels), the minor coordinate rounded halves away from the start;
//           each pixel once, so a line drawn twice in XOR restores the canvas.
// - sector: centre c = the rounded mapped centre, semi-axes rx = |sx·w| / 2 and ry = |sy·h| / 2; the pixels
//           p with ((p.x − c.x) / rx)² + ((p.y − c.y) / ry)² ≤ 1 whose angle from c (counter-clockwise from
//           +x, rows upwards) lies from a1 to a2 degrees (a full turn or more takes every angle; otherwise
//           from a1 counter-clockwise through (a2 − a1) mod 360; c itself always counts). A zero semi-axis
//           leaves the segment |p − c| ≤ the other one along its axis; both zero leave c.
// - arc:    the pixels of the full ellipse of sector() that have a 4-neighbour outside it, whose angle
//           lies from a1 to a2; so a circle drawn over its disc covers the disc's rim.
// - mark:   Box: columns x − s/2 … x + s/2 and rows y − s/2 … y + s/2 around the rounded point (s/2 an
//           integer division). Star: the plus and the cross of the same half size, each pixel once.
// - text:   base-left at the rounded point: the glyphs start at its column and stand on the line between its
//           row and the row above (a capital's lowest row is the one above the point's row, a descender
//           reaches down into it); no background box, glyphs by the toolkit without antialiasing;
//           a positive size is in points: height = round(size / 2.834645669 × horizontal pixels per mm),
//           at least 1; a negative size is in pixels.
// On a target of device pixel ratio r (a window on a high-density screen) the mark size and a font size in
// pixels are device-independent: they become round(s × r) device pixels, then follow the rules above.
// Write modes: Replace stores the foreground; Xor stores pixel ^ foreground on 0xRRGGBB, so the same
// drawing done twice restores every pixel. clear() always replaces.
//
// A new canvas has the viewport and clip area of its whole size, 0 … w − 1 × 0 … h − 1, and the world window
// of the same bounds, so that world units are canvas pixels until a window is set. activate() refreshes the
// size only: viewport, clip area and window stay as they were set. A clip area with reversed bounds clips
// everything away.

#include <memory>
#include <string>

#include "kit/canvas/DrawState.h"
#include "kit/canvas/Mapping.h"

namespace kit {

class Element;
class Surface;
class Target;
struct Ink;

class Canvas {
  public:
    explicit Canvas(std::unique_ptr<Target> target);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A canvas that draws into a canvas element's window. Never touches the element once the kit is closed.
    static std::unique_ptr<Canvas> onElement(Element* canvasElement);
    // A canvas on an in-memory image of w × h pixels (a PixelImage, imageOf() in ImageTarget.h), cleared to
    // white.
    static std::unique_ptr<Canvas> onImage(int width, int height);

    // Brings the size up to date with the target and makes it ready for drawing; false if it cannot draw.
    bool activate();
    int width() const { return width_; }
    int height() const { return height_; }
    double pixelsPerMmX() const;

    void clip(int xmin, int xmax, int ymin, int ymax);
    void viewport(int xmin, int xmax, int ymin, int ymax);
    void window(const WorldWindow& window);
    WorldWindow window() const { return window_; }
    Viewport viewport() const { return viewport_; }
    Viewport clipArea() const { return clip_; }
    const Mapping& mapping() const { return mapping_; }

    // The window system's row (from the top) to the canvas's row (from the bottom), and back: h − 1 − y.
    int flipY(int y) const { return height_ - 1 - y; }
    void pixelToWorld(int px, int py, double& x, double& y) const;

    void background(Color c) { state_.background = c; }
    void foreground(Color c) { state_.foreground = c; }
    Color foreground() const { return state_.foreground; }
    // Changed only through a WriteModeScope.
    WriteMode writeMode() const { return state_.writeMode; }
    void markType(MarkType type) { state_.markType = type; }
    void markSize(int size) { state_.markSize = size; }
    void font(const std::string& face, int style, int size);
    const DrawState& state() const { return state_; }

    // Fills the whole canvas (not only the clip area) with the background colour.
    void clear();
    void box(double xmin, double xmax, double ymin, double ymax);
    void rect(double xmin, double xmax, double ymin, double ymax);
    void sector(double xc, double yc, double w, double h, double angle1, double angle2);
    void arc(double xc, double yc, double w, double h, double angle1, double angle2);
    void line(double x1, double y1, double x2, double y2);
    void mark(double x, double y);
    void text(double x, double y, const std::string& text);

    // Shows now what was drawn on a window target and is not shown yet (only the changed rectangles);
    // returns the number of pixels shown. The GUI kit does the same after every handler by itself; other
    // targets show nothing.
    long flush();

    Target& target() { return *target_; }

  private:
    friend class WriteModeScope;

    // The target's surface with the clip area set on it, or nullptr when there is nothing to draw on.
    Surface* surface();
    int row(int py) const;
    Ink ink() const;

    std::unique_ptr<Target> target_;
    DrawState state_;
    WorldWindow window_;
    Viewport viewport_;
    Viewport clip_;
    Mapping mapping_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace kit
