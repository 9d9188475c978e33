// The benchmark's entry: the GUI kit is open for the whole run, since the band, show and pan figures draw
// on real windows.

#include <benchmark/benchmark.h>

#include "bench/BenchScreen.h"
#include "kit/gui/Gui.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kit::open(&argc, &argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchScreen::closeAll();
    kit::close();
    benchmark::Shutdown();
    return 0;
}
