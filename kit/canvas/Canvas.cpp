/*
 * Turns drawing calls in world coordinates into device-pixel calls on the target's surface. Every
 * primitive follows the same path: it maps its points through mapping_, turns the upward canvas
 * rows into device rows with row(), fetches the surface with the current clip set on it, and
 * passes the ink built from the foreground colour and write mode. viewport() and window()
 * recompute mapping_ at once. clip() only stores its bounds, which surface() applies on the next
 * primitive.
 */
#include "kit/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/canvas/ImageTarget.h"
#include "kit/canvas/Surface.h"
#include "kit/canvas/Target.h"
#include "kit/canvas/devicePixels.h"
#include "kit/canvas/platformTargets.h"
#include "kit/canvas/textPixelHeight.h"

namespace kit {

// With a 640 × 480 target, the viewport and clip are 0 … 639 × 0 … 479 and the window is 0.0 …
// 639.0 × 0.0 … 479.0, so sx = sy = 1 and tx = ty = 0.
Canvas::Canvas(std::unique_ptr<Target> target) : target_(std::move(target)) {
    width_ = target_->width();
    height_ = target_->height();
    viewport_ = {0, width_ - 1, 0, height_ - 1};
    clip_ = viewport_;
    window_ = {0.0, width_ - 1.0, 0.0, height_ - 1.0};
    mapping_.set(window_, viewport_);
}

Canvas::~Canvas() = default;

std::unique_ptr<Canvas> Canvas::onElement(Element* canvasElement) {
    return std::make_unique<Canvas>(windowTarget(canvasElement));
}

std::unique_ptr<Canvas> Canvas::onImage(int width, int height) {
    return std::make_unique<Canvas>(std::make_unique<ImageTarget>(width, height));
}

bool Canvas::activate() {
    // The size is read after the target's activate(), because that call may change the size; it is
    // read even when the target is not ready.
    const bool ready = target_->activate();
    width_ = target_->width();
    height_ = target_->height();
    return ready;
}

double Canvas::pixelsPerMmX() const {
    return target_->pixelsPerMmX();
}

void Canvas::clip(int xmin, int xmax, int ymin, int ymax) {
    // Canvas pixels are not tied to the world window, so the mapping is left alone; the bounds
    // reach the surface only in surface().
    clip_ = {xmin, xmax, ymin, ymax};
}

void Canvas::viewport(int xmin, int xmax, int ymin, int ymax) {
    viewport_ = {xmin, xmax, ymin, ymax};
    mapping_.set(window_, viewport_);
}

void Canvas::window(const WorldWindow& window) {
    window_ = window;
    mapping_.set(window_, viewport_);
}

void Canvas::pixelToWorld(int px, int py, double& x, double& y) const {
    // px and py count rows upwards; a row from the window system goes through flipY() first.
    x = mapping_.worldX(px);
    y = mapping_.worldY(py);
}

void Canvas::font(const std::string& face, int style, int size) {
    state_.font = {face, style, size};
}

int Canvas::row(int py) const {
    // Computed in 64 bits so that py near ±FAR_PIXEL cannot overflow int before the clamp; at
    // height 480, py 0 becomes device row 479 and py 479 becomes row 0.
    return int(std::clamp<std::int64_t>(std::int64_t(height_) - 1 - py, -FAR_PIXEL, FAR_PIXEL));
}

Ink Canvas::ink() const {
    return {state_.foreground, state_.writeMode};
}

// The clip area in device rows, cut to the canvas; empty when its bounds are reversed.
Surface* Canvas::surface() {
    Surface* s = target_->surface();
    if (!s) return nullptr;
    // On a 640 × 480 canvas, clip 0 … 1000 × 10 … 100 becomes columns 0 … 639 and device rows 379
    // (from ymax 100) to 469 (from ymin 10).
    const int left = std::max(clip_.xmin, 0);
    const int right = std::min(clip_.xmax, width_ - 1);
    const int bottom = std::max(clip_.ymin, 0);
    const int top = std::min(clip_.ymax, height_ - 1);
    if (left > right || bottom > top)
        s->setClip(Rect());
    else
        s->setClip({left, height_ - 1 - top, right, height_ - 1 - bottom});
    return s;
}

void Canvas::clear() {
    // Bypasses surface(), so no clip is set here.
    if (Surface* s = target_->surface()) s->fill(state_.background);
}

void Canvas::box(double xmin, double xmax, double ymin, double ymax) {
    if (Surface* s = surface())
        s->box(mapping_.pixelX(xmin), row(mapping_.pixelY(ymin)), mapping_.pixelX(xmax), row(mapping_.pixelY(ymax)),
               ink());
}

void Canvas::rect(double xmin, double xmax, double ymin, double ymax) {
    if (Surface* s = surface())
        s->rect(mapping_.pixelX(xmin), row(mapping_.pixelY(ymin)), mapping_.pixelX(xmax), row(mapping_.pixelY(ymax)),
                ink());
}

void Canvas::sector(double xc, double yc, double w, double h, double angle1, double angle2) {
    // The semi-axes are scaled, not rounded like positions; fabs keeps them positive when a window
    // with reversed bounds makes the scale negative, so sx = −2 and w = 10 give rx = 10.
    if (Surface* s = surface())
        s->sector(mapping_.pixelX(xc), row(mapping_.pixelY(yc)), std::fabs(mapping_.sx * w) / 2,
                  std::fabs(mapping_.sy * h) / 2, angle1, angle2, ink());
}

void Canvas::arc(double xc, double yc, double w, double h, double angle1, double angle2) {
    if (Surface* s = surface())
        s->arc(mapping_.pixelX(xc), row(mapping_.pixelY(yc)), std::fabs(mapping_.sx * w) / 2,
               std::fabs(mapping_.sy * h) / 2, angle1, angle2, ink());
}

void Canvas::line(double x1, double y1, double x2, double y2) {
    if (Surface* s = surface())
        s->line(mapping_.pixelX(x1), row(mapping_.pixelY(y1)), mapping_.pixelX(x2), row(mapping_.pixelY(y2)), ink());
}

void Canvas::mark(double x, double y) {
    if (Surface* s = surface())
        s->mark(mapping_.pixelX(x), row(mapping_.pixelY(y)), state_.markType,
                devicePixels(state_.markSize, target_->deviceRatio()), ink());
}

void Canvas::text(double x, double y, const std::string& text) {
    // A positive point size passes unchanged to textPixelHeight; only a pixel size is scaled by
    // the device ratio.
    const int size = state_.font.size < 0 ? devicePixels(state_.font.size, target_->deviceRatio()) : state_.font.size;
    if (Surface* s = surface())
        s->text(mapping_.pixelX(x), row(mapping_.pixelY(y)), text, state_.font, textPixelHeight(size, pixelsPerMmX()),
                ink());
}

long Canvas::flush() {
    // Returns whatever count the target reports.
    return target_->show();
}

}  // namespace kit
