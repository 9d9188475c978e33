// Figures shown on a real window (the kit's canvas on a dialog; under run.sh an X server of its own):
// - bandMove: one rubber-band move (Model::bandTo: erase the old line, draw the new one, both in XOR, about
//   500 pixels long) and showing what changed; its cost must not depend on the canvas. Counters: the pixels
//   shown per move and the pixels that the move really changed.
// - fillShowFloor: writing every pixel of the canvas's image once (plainFill) and putting the
//   whole canvas on the screen: the least that any step that changes every pixel costs (the X server copies
//   one frame while the next is written, so the two overlap as they do in a pan step).
// - panStep: one step of a middle-button drag (Dsp::dragPan and the redraw it causes), shown.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>

#include "bench/BenchScreen.h"
#include "bench/canvasSizes.h"
#include "bench/plainFill.h"
#include "kit/canvas/Canvas.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "model/Model.h"

namespace {

// The band in canvas pixels (rows upwards), the same on every canvas: a 400 × 300 diagonal whose end swaps
// between two rows at each move.
constexpr int bandX0 = 60, bandY0 = 40;
constexpr int bandX1 = bandX0 + 400, bandY1 = bandY0 + 300, bandY1b = bandY1 - 10;

long pixelsThatDiffer(const QImage& a, const QImage& b) {
    long count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) count += p[x] != q[x];
    }
    return count;
}

BenchScreen* screenFor(benchmark::State& state) {
    BenchScreen* screen = BenchScreen::of(int(state.range(0)), int(state.range(1)));
    if (!screen)
        state.SkipWithError("no canvas of this size on this display");
    else
        screen->reset();
    return screen;
}

void bandMove(benchmark::State& state) {
    BenchScreen* screen = screenFor(state);
    if (!screen) return;
    kit::Canvas& canvas = *screen->prj().canvas;
    Model& model = *screen->prj().model;
    const kit::Mapping& m = canvas.mapping();
    const double ends[2][2] = {{m.worldX(bandX1), m.worldY(bandY1)}, {m.worldX(bandX1), m.worldY(bandY1b)}};
    // What Model::insertBegin does, without its console trace.
    model.x0 = model.x1 = m.worldX(bandX0);
    model.y0 = model.y1 = m.worldY(bandY0);
    model.bandOn = false;

    model.bandTo(ends[0][0], ends[0][1]);
    canvas.flush();
    const QImage before = screen->widget().image().copy();
    model.bandTo(ends[1][0], ends[1][1]);
    const long changed = pixelsThatDiffer(before, screen->widget().image());
    canvas.flush();

    long shown = 0;
    int k = 1;
    for (auto _ : state) {
        k ^= 1;
        model.bandTo(ends[k][0], ends[k][1]);
        shown += canvas.flush();
    }
    state.counters["shown_px"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
    state.counters["changed_px"] = double(changed);
}
BENCHMARK(bandMove)->Apply(canvasSizes)->UseRealTime();

void fillShowFloor(benchmark::State& state) {
    BenchScreen* screen = screenFor(state);
    if (!screen) return;
    kit::CanvasWidget& widget = screen->widget();
    auto* pixels = reinterpret_cast<std::uint32_t*>(widget.image().bits());
    const std::size_t count = std::size_t(widget.image().sizeInBytes()) / 4;
    std::uint32_t value = 0xFFC0C0C0u;
    long shown = 0;
    for (auto _ : state) {
        value ^= 0x010101u;
        plainFill(pixels, count, value);
        widget.changed(widget.image().rect());
        shown += widget.showChanged();
    }
    state.counters["shown_px"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(fillShowFloor)->Apply(canvasSizes)->UseRealTime();

void panStep(benchmark::State& state) {
    BenchScreen* screen = screenFor(state);
    if (!screen) return;
    Prj& prj = screen->prj();
    const int x = devicePixels(state.range(0)) / 2, y = devicePixels(state.range(1)) / 2;
    prj.mousePress('2', x, y, false, false);
    prj.canvas->flush();
    long shown = 0;
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        prj.mouseMove(x + 4 * k, y + 3 * k);
        shown += prj.canvas->flush();
    }
    prj.mouseRelease('2', x, y, false);
    prj.canvas->flush();
    state.counters["shown_px"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(panStep)->Apply(canvasSizes)->UseRealTime();

}  // namespace
