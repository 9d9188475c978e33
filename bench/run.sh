#!/usr/bin/env bash
# Builds kelvo's benchmark in Release into build-bench/ (or $KELVO_BENCH_DIR), runs it on an X server of its
# own and prints the table: each figure beside its floor from the same run, their ratio, the goal and
# whether it is met. Options go to bench/table.py (--repetitions N, --starts N). Takes a few minutes.
# The Windows rows: the Windows build's figures, built with mingw-w64 in Release into build-bench-windows/ (or
# $KELVO_BENCH_WINDOWS_DIR) and run under Wine in a prefix of the run's own whose wineserver stays warm on the
# same display (scripts/wine-prefix.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KELVO_BENCH_DIR:-$root/build-bench}

bash "$root/scripts/install-deps.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_BENCH=ON >"$build/bench-configure.log" 2>&1 ||
    { cat "$build/bench-configure.log" >&2; exit 1; }
cmake --build "$build" -j "${KELVO_JOBS:-2}" --target kelvo kelvo_bench firstframe emptydialog

windows_build=${KELVO_BENCH_WINDOWS_DIR:-$root/build-bench-windows}
bash "$root/scripts/install-deps.sh" windows
mkdir -p "$windows_build"
cmake -S "$root" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF -DKELVO_BENCH=ON >"$windows_build/bench-configure.log" 2>&1 ||
    { cat "$windows_build/bench-configure.log" >&2; exit 1; }
cmake --build "$windows_build" -j "${KELVO_JOBS:-2}" --target kelvo kelvo_bench_windows emptywindow

# The three canvases' dialogs stand side by side (640 + 1920 + 3840 pixels wide) on this display, so each is
# shown whole; -noreset keeps the server from resetting between the starts of the start-up figure.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-bench.XXXXXX")
xvfb_pid=""
say() { echo "bench: $*" >&2; }
source "$root/scripts/wine-prefix.sh"
stop() {
    [[ ${WINEPREFIX:-} != "$tmp/wine" ]] || stop_wine
    if [[ -n "$xvfb_pid" ]]; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap stop EXIT
Xvfb -displayfd 3 -screen 0 6400x2240x24 -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$tmp/display" || { echo "bench: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

KELVO_WINE_NO_192=1 start_wine

echo "bench: running on $DISPLAY (raw output in $build/bench-raw.json and bench-console.txt)"
python3 "$root/bench/table.py" "$build" --windows "$windows_build" "$@"
