#pragma once

// Hands every primitive to two surfaces, so that one drawing lands on two devices with the same mapping and
// clip (the clipboard's vector picture and its bitmap). Kit-internal.

#include "kit/canvas/Surface.h"

namespace kit {

class TeeSurface final : public Surface {
  public:
    // Neither surface is owned; both must outlive the tee's use.
    TeeSurface(Surface* first, Surface* second) : first_(first), second_(second) {}

    void setClip(const Rect& clip) override;
    void fill(Color color) override;
    void box(int x0, int y0, int x1, int y1, Ink ink) override;
    void rect(int x0, int y0, int x1, int y1, Ink ink) override;
    void line(int x0, int y0, int x1, int y1, Ink ink) override;
    void sector(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) override;
    void arc(int cx, int cy, double rx, double ry, double a1, double a2, Ink ink) override;
    void mark(int x, int y, MarkType type, int size, Ink ink) override;
    void text(int x, int y, const std::string& text, const Font& font, int pixelHeight, Ink ink) override;

  private:
    Surface* first_;
    Surface* second_;
};

}  // namespace kit
