// The full redraw (clear and the picture) on an in-memory canvas, against its floor: writing every pixel of a
// buffer of the same size once, as a plain loop (plainFill) and as the C library's memset; the faster of the
// two is the floor. The buffers and the canvas have the device pixels of the canvas sizes.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <cstring>

#include "bench/canvasSizes.h"
#include "bench/plainFill.h"
#include "controller/Prj.h"
#include "kit/canvas/Canvas.h"

namespace {

// The buffer is written once before the clock runs, so that no figure pays for the first touch of its pages
// (the canvas's image is cleared when it is made).
void fillFloor(benchmark::State& state) {
    QImage image(devicePixels(state.range(0)), devicePixels(state.range(1)), QImage::Format_RGB32);
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::size_t count = std::size_t(image.sizeInBytes()) / 4;
    std::uint32_t value = 0xFFC0C0C0u;
    plainFill(pixels, count, value);
    for (auto _ : state) {
        value ^= 0x010101u;  // another colour each time
        plainFill(pixels, count, value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillFloor)->Apply(canvasSizes)->UseRealTime();

void memsetFloor(benchmark::State& state) {
    QImage image(devicePixels(state.range(0)), devicePixels(state.range(1)), QImage::Format_RGB32);
    uchar* bits = image.bits();
    const std::size_t bytes = std::size_t(image.sizeInBytes());
    int value = 0xC0;
    std::memset(bits, value, bytes);
    for (auto _ : state) {
        value ^= 0x01;
        std::memset(bits, value, bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memsetFloor)->Apply(canvasSizes)->UseRealTime();

void redraw(benchmark::State& state) {
    Prj prj(kit::Canvas::onImage(devicePixels(state.range(0)), devicePixels(state.range(1))), nullptr);
    prj.redraw();
    for (auto _ : state) {
        prj.redraw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(redraw)->Apply(canvasSizes)->UseRealTime();

}  // namespace
