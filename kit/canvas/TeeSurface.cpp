/*
 * Forwards each call with the same arguments to first_ and then to second_, so both surfaces
 * receive the same primitives in the same order, each drawing on its own device.
 */
#include "kit/canvas/TeeSurface.h"

namespace kit {

// Both clips are set alike, so every later primitive is cut the same way on both surfaces.
void TeeSurface::setClip(const Rect& clip) {
    first_->setClip(clip);
    second_->setClip(clip);
}

// Each surface fills its own whole area, whatever its clip.
void TeeSurface::fill(Color color) {
    first_->fill(color);
    second_->fill(color);
}

void TeeSurface::box(int x0, int y0, int x1, int y1, Ink ink) {
    first_->box(x0, y0, x1, y1, ink);
    second_->box(x0, y0, x1, y1, ink);
}

void TeeSurface::rect(int x0, int y0, int x1, int y1, Ink ink) {
    first_->rect(x0, y0, x1, y1, ink);
    second_->rect(x0, y0, x1, y1, ink);
}

// Ink is passed by value to each, so both draw with the same colour and write mode.
void TeeSurface::line(int x0, int y0, int x1, int y1, Ink ink) {
    first_->line(x0, y0, x1, y1, ink);
    second_->line(x0, y0, x1, y1, ink);
}

void TeeSurface::sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    first_->sector(cx, cy, rx, ry, a1, a2, ink);
    second_->sector(cx, cy, rx, ry, a1, a2, ink);
}

void TeeSurface::arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) {
    first_->arc(cx, cy, rx, ry, a1, a2, ink);
    second_->arc(cx, cy, rx, ry, a1, a2, ink);
}

void TeeSurface::mark(int x, int y, MarkType type, int size, Ink ink) {
    first_->mark(x, y, type, size, ink);
    second_->mark(x, y, type, size, ink);
}

void TeeSurface::text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) {
    first_->text(x, y, text, font, pixelHeight, ink);
    second_->text(x, y, text, font, pixelHeight, ink);
}

}  // namespace kit
