#include "display/Dsp.h"

#include <cmath>

Dsp::Dsp(kit::Canvas* canvas) : canvas(canvas) {
    canvas->background(0xC0C0C0);
    canvas->markType(kit::MarkType::Box);
    canvas->markSize(7);
    canvas->font("Courier", 0, 8);
}

kit::WorldWindow Dsp::fitWindow(const kit::WorldWindow& window, double factor) {
    const int w = canvas->width();
    const int h = canvas->height();
    if (w <= 0 || h <= 0) return install(window, window);  // no proportions to fit to
    if (!(factor > 0)) return install(window, window);     // would collapse or mirror the window
    const double aspect = static_cast<double>(h) / w;
    // The halves are summed: the same centre, bit for bit, as half the sum, but two bounds near the largest
    // double (a window zoomed out to the limit, then moved) would overflow the sum.
    const double cx = window.xmin * 0.5 + window.xmax * 0.5;
    const double cy = window.ymin * 0.5 + window.ymax * 0.5;
    const double width = (window.xmax - window.xmin) * factor;
    const double height = (window.ymax - window.ymin) * factor;
    double newW = width;
    double newH = width * aspect;
    if (width * aspect < height) {
        newH = height;
        newW = height / aspect;
    }
    return install(window, {cx - newW * 0.5, cx + newW * 0.5, cy - newH * 0.5, cy + newH * 0.5});
}

kit::WorldWindow Dsp::dragPan(const kit::WorldWindow& window, double x, double y) {
    // The pointer now shows (lastX, lastY) again, so the reference stays: the grabbed point follows the pointer.
    return install(window, window.shifted(lastX - x, lastY - y));
}

bool Dsp::usable(const kit::WorldWindow& from, const kit::WorldWindow& to) const {
    // A proper window must stay one whose mapping can be inverted: finite bounds that remain apart and scales
    // that stay finite. A window that already was a single point may stay one.
    const double bounds[] = {to.xmin, to.xmax, to.ymin, to.ymax};
    for (double b : bounds)
        if (!std::isfinite(b)) return false;
    auto apart = [](double lo, double hi, int pixels) {
        const double scale = (pixels - 1) / (hi - lo);
        return hi > lo && std::isfinite(scale) && std::isfinite(scale * std::fmax(std::fabs(lo), std::fabs(hi)));
    };
    if (from.xmax > from.xmin && !apart(to.xmin, to.xmax, canvas->width())) return false;
    if (from.ymax > from.ymin && !apart(to.ymin, to.ymax, canvas->height())) return false;
    return true;
}

kit::WorldWindow Dsp::install(const kit::WorldWindow& from, const kit::WorldWindow& to) {
    // `from` goes in again when refused: it need not be the window the canvas has (the help screen draws under
    // a window of its own before the controller's window is fitted back).
    const kit::WorldWindow installed = usable(from, to) ? to : from;
    canvas->window(installed);
    return installed;
}
