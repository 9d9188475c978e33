#!/usr/bin/env bash
# The sanitizer suite: builds kelvo and the tests it runs with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) into build-asan/ (or $KELVO_ASAN_DIR), and runs the tests labelled unit, gui and leak there, the leak
# ones (the built program on a real X display) inside scripts/test-env.sh. LeakSanitizer checks every test
# process and every run of the program at its exit; the only leaks let through are those of the third-party
# libraries that tests/lsan.supp names. Arguments go to ctest instead of the labels, for example -R Random.
# Exits non-zero when anything fails or any sanitizer reports.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${KELVO_ASAN_DIR:-$root/build-asan}
jobs=${KELVO_JOBS:-2}
if (($# == 0)); then set -- -L 'unit|gui|leak'; fi

mkdir -p "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DKELVO_SANITIZE=ON -DKELVO_TESTS=ON \
    >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log" >&2; exit 1; }

# Only what the chosen tests run: each gtest program is a target named after its test (a test that runs another
# test's program at other settings, such as another screen ratio, has no target of its own); the x11 tests
# drive the program with the wmclose helper.
mapfile -t tests < <(ctest --test-dir "$dir" -N "$@" | sed -n 's/^ *Test *#[0-9]*: *//p')
mapfile -t known < <(ninja -C "$dir" -t targets all | sed -n 's/^\([A-Za-z0-9_]*\): phony$/\1/p')
targets=(kelvo wmclose)
for t in "${tests[@]}"; do
    [[ "$t" == x11_* || "$t" == print_* ]] && continue
    if printf '%s\n' "${known[@]}" | grep -qx "$t"; then targets+=("$t"); fi
done
cmake --build "$dir" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec bash "$root/scripts/test-env.sh" \
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" --timeout 1200 "$@"
