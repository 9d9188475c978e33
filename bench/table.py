"""Runs kelvo's benchmark and prints its table: each figure beside its floor from the same run, their ratio,
the goal and whether it is met.

Called by bench/run.sh on an X display of its own (DISPLAY set), with the Release build folder:
    python3 bench/table.py BUILD_DIR [--repetitions N] [--starts N] [--windows WINDOWS_BUILD_DIR]

In-process figures come from BUILD_DIR/bench/kelvo_bench (Google Benchmark, repetitions in random
interleaving; its full output is kept in BUILD_DIR/bench-raw.json and bench-console.txt). Start-up and peak
memory come from BUILD_DIR/bench/firstframe, which starts the program and the empty dialog in turns, after
one warm-up start of each.

The ratio-2 rows come from the same figures run again in processes of their own with QT_SCALE_FACTOR=2: the
canvases of 640 x 480 and 1920 x 1080 device-independent pixels then hold 1280 x 960 and 3840 x 2160 device
pixels, and start-up and memory are measured against the empty dialog at the same ratio.

With --windows (run.sh gives it the mingw-w64 Release build, and WINEPREFIX a warm prefix whose wineserver
runs on the same display), the Windows rows follow; they are measured first, and the wineserver ended before
the Linux figures are taken: kelvo_bench_windows.exe times its own figures (full
redraw and fill floor on the canvas window's DIB section, band move shown) on the three canvases at once, in
WINDOWS_ROUNDS runs whose samples are pooled; start-up is kelvo.exe against emptywindow.exe, both started
through wine under that wineserver and watched by the same firstframe; and kelvo.exe's size once stripped.

Every figure and floor is the median of its repetitions (of its starts): on a shared machine of two cores the
runs fall into a fast and a slow group by what else runs at the time, and the best run would compare a
figure's lucky moment with its floor's ordinary one.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import textwrap

SIZES = [(640, 480), (1920, 1080), (3840, 2160)]
RATIO = 2
RATIO_SIZES = SIZES[:2]  # in device-independent pixels
REDRAW_GOAL = 3.0        # the full redraw at 1920 x 1080 within 3 times its fill floor
BAND_NOISE = 1.25        # "the same within noise": a larger canvas's band move within 25 % of the smallest's
STARTUP_GOAL = 1.3       # start-up within 1.3 times the empty dialog
MEMORY_GOAL = 1.10       # memory within the empty dialog's plus the canvas image plus 10 %
PROGRAM_CANVAS = (640, 480)  # kelvo.led's canvas
# The band's two lines (bench/windowBench.cpp) lie in this box: 401 x 301 pixels.
BAND_BOX = 401 * 301
WINDOWS_ROUNDS = 3       # runs of kelvo_bench_windows.exe
EXE_SIZE_GOAL = 2 * 1024 * 1024  # kelvo.exe stripped, in bytes


def ratio_env(ratio):
    return dict(os.environ, QT_SCALE_FACTOR=f"{ratio:g}") if ratio != 1 else None


def run_benchmark(build, repetitions, ratio=1):
    tag = "" if ratio == 1 else f"-ratio{ratio:g}"
    raw = os.path.join(build, f"bench-raw{tag}.json")
    console = os.path.join(build, f"bench-console{tag}.txt")
    with open(console, "w") as out:
        subprocess.run([os.path.join(build, "bench", "kelvo_bench"),
                        f"--benchmark_out={raw}", "--benchmark_out_format=json",
                        f"--benchmark_repetitions={repetitions}",
                        "--benchmark_enable_random_interleaving=true",
                        "--benchmark_min_time=0.1",
                        "--benchmark_display_aggregates_only=true"],
                       stdout=out, stderr=subprocess.STDOUT, check=True, env=ratio_env(ratio))
    with open(raw) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        if b.get("error_occurred"):
            sys.exit(f"table: {b['run_name']}: {b.get('error_message')}")
        name, w, h = b["run_name"].split("/")[:3]
        key = (name, int(w.split(":")[1]), int(h.split(":")[1]))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        runs.setdefault(key, []).append((b["real_time"] * scale, b))
    figures = {}
    for key, values in runs.items():
        figures[key] = {"ms": statistics.median(v for v, _ in values),
                        "shown_px": values[0][1].get("shown_px"),
                        "changed_px": values[0][1].get("changed_px"),
                        "all_shown": {v[1].get("shown_px") for v in values}}
    return figures


def first_frame(build, root, command, ratio):
    result = subprocess.run([os.path.join(build, "bench", "firstframe")] + command, cwd=root,
                            stdout=subprocess.PIPE, text=True, check=True, env=ratio_env(ratio))
    fields = dict(item.split("=") for item in result.stdout.split())
    return float(fields["first_frame_ms"]), int(fields["peak_rss_kb"])


def run_starts(build, root, starts, ratio=1):
    programs = {"kelvo": [os.path.join(build, "kelvo")],
                "empty": [os.path.join(build, "bench", "emptydialog"), "%dx%d" % PROGRAM_CANVAS]}
    samples = {name: [] for name in programs}
    for i in range(starts + 1):
        for name, command in programs.items():
            sample = first_frame(build, root, command, ratio)
            if i > 0:  # the first start of each warms the caches
                samples[name].append(sample)
    return {name: (statistics.median(ms for ms, _ in s), statistics.median(kb for _, kb in s), s)
            for name, s in samples.items()}


def ms_text(ms):
    return f"{ms * 1000:.1f} µs" if ms < 1 else f"{ms:.2f} ms"


def add_rows(row, figures, starts, sizes, ratio):
    """The table's rows for one device pixel ratio; at a ratio other than 1 each name says it, with the canvases'
    device pixels."""
    suffix = "" if ratio == 1 else f" ratio {ratio:g}"

    def name(w, h):
        if ratio == 1:
            return f"{w}x{h}"
        return f"{w}x{h} ratio {ratio:g} ({round(w * ratio)}x{round(h * ratio)} px)"

    for w, h in sizes:
        fig = figures[("redraw", w, h)]["ms"]
        floor = min(figures[("fillFloor", w, h)]["ms"], figures[("memsetFloor", w, h)]["ms"])
        at_goal = (w, h) == (1920, 1080)
        row(f"full redraw {name(w, h)}", ms_text(fig), ms_text(floor) + " fill", fig / floor,
            f"<= {REDRAW_GOAL:g}" if at_goal else "(no goal)", fig / floor <= REDRAW_GOAL if at_goal else None)
    base = figures[("bandMove", *sizes[0])]["ms"]
    for w, h in sizes:
        fig = figures[("bandMove", w, h)]["ms"]
        row(f"band move {name(w, h)}", ms_text(fig), ms_text(base) + f" at {name(*sizes[0])}", fig / base,
            f"<= {BAND_NOISE:g} (same)", fig / base <= BAND_NOISE)
    shown_all = set()
    for w, h in sizes:
        shown_all |= figures[("bandMove", w, h)]["all_shown"]
    for w, h in sizes:
        f = figures[("bandMove", w, h)]
        row(f"band px shown/move {name(w, h)}", f"{f['shown_px']:.0f} px", f"{f['changed_px']:.0f} px changed",
            f["shown_px"] / f["changed_px"], f"same, <= box {BAND_BOX}",
            len(shown_all) == 1 and f["shown_px"] <= BAND_BOX)
    for w, h in sizes:
        fig = figures[("panStep", w, h)]["ms"]
        floor = figures[("fillShowFloor", w, h)]["ms"]
        row(f"pan step {name(w, h)}", ms_text(fig), ms_text(floor) + " fill+show", fig / floor, "(no goal)", None)
    kelvo_ms, kelvo_kb, _ = starts["kelvo"]
    empty_ms, empty_kb, _ = starts["empty"]
    row("start-up to first frame" + suffix, ms_text(kelvo_ms), ms_text(empty_ms) + " empty dialog", kelvo_ms / empty_ms,
        f"<= {STARTUP_GOAL:g}", kelvo_ms / empty_ms <= STARTUP_GOAL)
    image_kb = round(PROGRAM_CANVAS[0] * ratio) * round(PROGRAM_CANVAS[1] * ratio) * 4 // 1024
    allowed_kb = empty_kb + image_kb
    row("peak resident memory" + suffix, f"{kelvo_kb / 1024:.1f} MiB",
        f"{empty_kb / 1024:.1f}+{image_kb / 1024:.1f} MiB dialog+image", kelvo_kb / allowed_kb,
        f"<= {MEMORY_GOAL:.2f}", kelvo_kb / allowed_kb <= MEMORY_GOAL)


def wine():
    return os.environ.get("KELVO_WINE", "wine")


def stop_wine():
    """Ends the warm prefix's wineserver and its programs (Wine's desktop among them, which watches the same
    display), so that the Linux figures are taken without them."""
    for flag in ("-k", "-w"):
        subprocess.run(["wineserver", flag], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


def run_windows_figures(windows_build, repetitions):
    """{(name, w, h): median ms} and the band's pixel counts {(w, h): {(shown per move, changed)}} from
    kelvo_bench_windows.exe, the samples of its WINDOWS_ROUNDS runs pooled."""
    program = os.path.join(windows_build, "bench", "windows", "kelvo_bench_windows.exe")
    samples, band = {}, {}
    for _ in range(WINDOWS_ROUNDS):
        result = subprocess.run([wine(), program, str(repetitions)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, check=False)
        if result.returncode != 0:
            sys.exit(f"table: kelvo_bench_windows.exe failed ({result.returncode}): {result.stderr.strip()}")
        for line in result.stdout.splitlines():
            if not line.strip():
                continue
            name, size, *values = line.split()
            w, h = map(int, size.split("x"))
            if name == "bandPixels":
                band.setdefault((w, h), set()).add((float(values[0]), int(values[1])))
            else:
                samples.setdefault((name, w, h), []).extend(float(v) for v in values)
    return {key: statistics.median(values) for key, values in samples.items()}, band


def run_windows_starts(build, windows_build, root, starts):
    programs = {"kelvo": [wine(), os.path.join(windows_build, "kelvo.exe")],
                "empty": [wine(), os.path.join(windows_build, "bench", "windows", "emptywindow.exe"),
                          "%dx%d" % PROGRAM_CANVAS]}
    samples = {name: [] for name in programs}
    for i in range(starts + 1):
        for name, command in programs.items():
            ms, _ = first_frame(build, root, command, 1)
            if i > 0:  # the first start of each warms the caches
                samples[name].append(ms)
    return {name: statistics.median(s) for name, s in samples.items()}


def stripped_size(windows_build):
    with tempfile.TemporaryDirectory() as folder:
        stripped = os.path.join(folder, "kelvo.exe")
        subprocess.run(["x86_64-w64-mingw32-strip", "-o", stripped, os.path.join(windows_build, "kelvo.exe")],
                       check=True)
        return os.path.getsize(stripped)


def add_windows_rows(row, figures, band, starts, exe_bytes):
    for w, h in SIZES:
        fig = figures[("redraw", w, h)]
        floor = min(figures[("fillFloor", w, h)], figures[("memsetFloor", w, h)])
        at_goal = (w, h) == (1920, 1080)
        row(f"Windows: full redraw {w}x{h}", ms_text(fig), ms_text(floor) + " fill DIB", fig / floor,
            f"<= {REDRAW_GOAL:g}" if at_goal else "(no goal)", fig / floor <= REDRAW_GOAL if at_goal else None)
    base = figures[("bandMove", *SIZES[0])]
    for w, h in SIZES:
        fig = figures[("bandMove", w, h)]
        row(f"Windows: band move {w}x{h}", ms_text(fig), ms_text(base) + f" at {SIZES[0][0]}x{SIZES[0][1]}",
            fig / base, f"<= {BAND_NOISE:g} (same)", fig / base <= BAND_NOISE)
    counts = set().union(*band.values())
    for w, h in SIZES:
        shown, changed = sorted(band[(w, h)])[0]
        row(f"Windows: band px shown/move {w}x{h}", f"{shown:.0f} px", f"{changed} px changed", shown / changed,
            f"same, <= box {BAND_BOX}", len(counts) == 1 and shown <= BAND_BOX)
    row("Windows: start-up to first frame", ms_text(starts["kelvo"]), ms_text(starts["empty"]) + " empty window",
        starts["kelvo"] / starts["empty"], f"<= {STARTUP_GOAL:g}", starts["kelvo"] / starts["empty"] <= STARTUP_GOAL)
    row("Windows: kelvo.exe stripped", f"{exe_bytes / 1048576:.2f} MiB", f"{EXE_SIZE_GOAL / 1048576:g} MiB",
        exe_bytes / EXE_SIZE_GOAL, "<= 1", exe_bytes <= EXE_SIZE_GOAL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--repetitions", type=int, default=15)
    parser.add_argument("--starts", type=int, default=15)
    parser.add_argument("--windows", help="the Windows build's folder: its rows, run under Wine")
    args = parser.parse_args()

    if args.windows:
        windows_figures, windows_band = run_windows_figures(args.windows, args.repetitions)
        windows_starts = run_windows_starts(args.build, args.windows, args.root, args.starts)
        exe_bytes = stripped_size(args.windows)
        stop_wine()
    figures = run_benchmark(args.build, args.repetitions)
    starts = run_starts(args.build, args.root, args.starts)
    ratio_figures = run_benchmark(args.build, args.repetitions, RATIO)
    ratio_starts = run_starts(args.build, args.root, args.starts, RATIO)

    rows = []

    def row(what, figure, floor, ratio, goal, ok):
        rows.append((what, figure, floor, f"{ratio:.2f}" if ratio is not None else "", goal,
                     "" if ok is None else ("pass" if ok else "MISS")))

    add_rows(row, figures, starts, SIZES, 1)
    add_rows(row, ratio_figures, ratio_starts, RATIO_SIZES, RATIO)
    if args.windows:
        add_windows_rows(row, windows_figures, windows_band, windows_starts, exe_bytes)

    header = ("figure", "measured", "floor", "ratio", "goal", "result")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line.format(*r))
    print()
    print(textwrap.fill("floors: fill = the faster of a plain store loop and memset over a buffer of the canvas's size; band "
          "move = the same move on the smallest canvas, and the pixels it really changed; fill+show = writing "
          "every pixel once and putting the whole canvas on the screen; start-up and memory = a plain Qt dialog "
          "with a label and a grey canvas of the program's size (memory: plus the program's canvas image); "
          "Windows, under Wine: fill DIB = the same for the canvas window's DIB section, start-up = a plain Win32 "
          "window with a label over a grey area of the canvas's size", 110))
    print(f"medians of {args.repetitions} repetitions and of {args.starts} starts; "
          f"load average at the end: {os.getloadavg()[0]:.2f} on {os.cpu_count()} cores")
    misses = sum(1 for r in rows if r[5] == "MISS")
    print(f"{misses} goal(s) missed" if misses else "every goal met")


if __name__ == "__main__":
    main()
