// kelvo_bench_windows [REPETITIONS]: the in-process figures of the Windows build. For each canvas size (640 × 480,
// 1920 × 1080, 3840 × 2160) a dialog of the GUI kit with a canvas of that size, shown along the top of the
// screen, with a controller on it:
// - redraw: the full redraw (Prj::redraw: clear and picture) into the canvas window's DIB section;
// - fillFloor, memsetFloor: writing every pixel of that same DIB section once, as a plain loop and as memset;
// - bandMove: one rubber-band move (Model::bandTo, about 500 pixels in XOR) and showing what changed.
// Each figure is timed with the steady clock over a batch of calls long enough for the clock (at least
// BATCH), in milliseconds per call. Each repetition runs every figure on every canvas once, in a new random
// order, so that figures and floors meet the same conditions. Prints "NAME WIDTHxHEIGHT" and each repetition's
// figure on a line, then "bandPixels WIDTHxHEIGHT" with the pixels shown per move and the pixels a move really
// changes.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/plainFill.h"
#include "controller/Prj.h"
#include "kit/canvas/Canvas.h"
#include "kit/gui/Gui.h"
#include "kit/gui/win32/CanvasWindow.h"
#include "kit/gui/win32/Window.h"
#include "model/Model.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto BATCH = std::chrono::milliseconds(20);
constexpr int SIZES[][2] = {{640, 480}, {1920, 1080}, {3840, 2160}};
// Between two dialogs: more than Wine's frame, so that none covers a part of another's canvas.
constexpr int SPACING = 20;

// The band in canvas pixels (rows upwards), the same on every canvas: a 400 × 300 diagonal whose end swaps
// between two rows at each move (as the Linux figure).
constexpr int bandX0 = 60, bandY0 = 40;
constexpr int bandX1 = bandX0 + 400, bandY1 = bandY0 + 300, bandY1b = bandY1 - 10;

// Lets Windows show the dialogs and deliver their first paints, so that no figure pays for them.
void settle() {
    const auto end = Clock::now() + std::chrono::milliseconds(500);
    MSG message;
    while (Clock::now() < end) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

// A dialog with a canvas of one size and a controller on it.
struct Screen {
    Screen(int w, int h) : width(w), height(h) {}

    int width, height;
    std::unique_ptr<Prj> prj;
    std::uint32_t* bits = nullptr;
    std::size_t count = 0;
    double ends[2][2] = {};
    int k = 0;
    long shown = 0, moves = 0, changed = 0;

    // Shown at this left edge; false when the kit could not make the canvas.
    bool open(int left) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const std::string dialog = "dialog" + size, label = "label" + size, canvas = "canvas" + size;
        const std::string description = dialog + " = DIALOG[TITLE=\"kelvo bench " + size + "\"](VBOX(" + label + ", " +
                                        canvas + "))\n" + label + " = LABEL[TITLE=\" \", EXPAND=HORIZONTAL]\n" +
                                        canvas + " = CANVAS[SIZE=" + size + "]\n";
        if (!kit::loadText(description, "bench.led").empty()) return false;
        kit::Element* dialogElement = kit::lookup(dialog);
        kit::map(dialogElement);
        kit::CanvasWindow* window = kit::canvasWindowOf(kit::lookup(canvas));
        if (!window || window->width() != width || window->height() != height || !window->bits()) return false;
        // Built between the mapping and the showing, as the program does at start-up.
        prj = std::make_unique<Prj>(kit::Canvas::onElement(kit::lookup(canvas)), kit::lookup(label));
        kit::showCentered(dialogElement);
        SetWindowPos(kit::win32::windowOf(dialogElement), nullptr, left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        bits = window->bits();
        count = std::size_t(width) * std::size_t(height);
        return true;
    }

    // Back to the fitted picture, shown, with the band's first end stored and its line drawn.
    void bandStart() {
        kit::Canvas& canvas = *prj->canvas;
        Model& model = *prj->model;
        prj->fit();
        canvas.flush();
        const kit::Mapping& m = canvas.mapping();
        ends[0][0] = ends[1][0] = m.worldX(bandX1);
        ends[0][1] = m.worldY(bandY1);
        ends[1][1] = m.worldY(bandY1b);
        // What Model::insertBegin does, without its console trace.
        model.x0 = model.x1 = m.worldX(bandX0);
        model.y0 = model.y1 = m.worldY(bandY0);
        model.bandOn = false;
        model.bandTo(ends[0][0], ends[0][1]);
        canvas.flush();
        k = 0;
    }

    void bandMove() {
        k ^= 1;
        prj->model->bandTo(ends[k][0], ends[k][1]);
        shown += prj->canvas->flush();
        ++moves;
    }

    // The pixels one move changes.
    void countChanged() {
        bandStart();
        const std::vector<std::uint32_t> before(bits, bits + count);
        bandMove();
        changed = 0;
        for (std::size_t i = 0; i < count; ++i) changed += before[i] != bits[i];
    }
};

struct Figure {
    Figure(std::string n, std::function<void()> c, std::function<void()> b = nullptr)
        : name(std::move(n)), call(std::move(c)), before(std::move(b)) {}

    std::string name;
    std::function<void()> call;
    std::function<void()> before;  // untimed, before each batch
    long calls = 1;
    std::vector<double> ms;
};

// Milliseconds per call over one batch.
double timeBatch(Figure& f) {
    if (f.before) f.before();
    const auto start = Clock::now();
    for (long i = 0; i < f.calls; ++i) f.call();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / double(f.calls);
}

// Doubles the batch until it lasts BATCH.
void calibrate(Figure& f) {
    while (timeBatch(f) * double(f.calls) < std::chrono::duration<double, std::milli>(BATCH).count()) f.calls *= 2;
}

}  // namespace

int main(int argc, char** argv) {
    int repetitions = 15;
    if (argc > 2 || (argc == 2 && (repetitions = std::atoi(argv[1])) < 1)) {
        std::fprintf(stderr, "usage: kelvo_bench_windows [REPETITIONS]\n");
        return 2;
    }
    kit::open(&argc, &argv);
    std::vector<Screen> screens;
    int left = 0;
    for (const auto& size : SIZES) {
        screens.emplace_back(size[0], size[1]);
        if (!screens.back().open(left)) {
            std::fprintf(stderr, "kelvo_bench_windows: no canvas of %dx%d on this screen\n", size[0], size[1]);
            return 1;
        }
        left += size[0] + SPACING;
    }
    settle();

    std::vector<Figure> figures;
    for (Screen& s : screens) {
        s.countChanged();
        const std::string size = " " + std::to_string(s.width) + "x" + std::to_string(s.height);
        Screen* screen = &s;
        figures.emplace_back("redraw" + size, [screen] { screen->prj->redraw(); });
        figures.emplace_back("fillFloor" + size, [screen, value = 0xFFC0C0C0u]() mutable {
            value ^= 0x010101u;  // another colour each time
            plainFill(screen->bits, screen->count, value);
        });
        figures.emplace_back("memsetFloor" + size, [screen, byte = 0xC0]() mutable {
            byte ^= 0x01;
            std::memset(screen->bits, byte, screen->count * 4);
        });
        figures.emplace_back(
            "bandMove" + size, [screen] { screen->bandMove(); }, [screen] { screen->bandStart(); });
    }
    for (Figure& f : figures) calibrate(f);
    for (Screen& s : screens) s.shown = s.moves = 0;

    std::mt19937 random(20261215);
    std::vector<std::size_t> order(figures.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (int r = 0; r < repetitions; ++r) {
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i : order) figures[i].ms.push_back(timeBatch(figures[i]));
    }

    for (const Figure& f : figures) {
        std::printf("%s", f.name.c_str());
        for (double ms : f.ms) std::printf(" %.6f", ms);
        std::printf("\n");
    }
    for (const Screen& s : screens)
        std::printf("bandPixels %dx%d %.1f %ld\n", s.width, s.height, s.moves ? double(s.shown) / double(s.moves) : 0.0,
                    s.changed);
    screens.clear();
    kit::close();
    return 0;
}
