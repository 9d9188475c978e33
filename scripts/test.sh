#!/usr/bin/env bash
# Installs what kelvo needs, builds it with its tests into build/ (warnings as errors) and runs every test on a
# private X display, Wayland compositor and print scheduler (scripts/test-env.sh). Arguments go to ctest, for
# example a label filter:
#   scripts/test.sh -L unit        scripts/test.sh -LE print        scripts/test.sh -R keys
# Without arguments it also checks the sources' layout (scripts/check-format.sh: clang-format's; the layers are
# checked by ctest's test "layers", scripts/check-layers.sh), runs the unit and gui tests again
# twice in shuffled order in one process each (with a shorter random session, $KELVO_REPEAT_EVENTS, default
# 20000 events; the Win32 backend's in-process tests likewise under Wine, $KELVO_REPEAT_WINDOWS_EVENTS, default
# 4000), the unit tests under valgrind (scripts/test-valgrind.sh), the sanitizer suite
# (scripts/test-sanitizers.sh: unit, gui and leak tests on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer) and a time-boxed fuzz run of the description parser (scripts/fuzz.sh,
# $KELVO_FUZZ_SECONDS, default 120).
# The Windows build (scripts/build-windows.sh, into build-windows/) runs its tests too, under Wine in a prefix
# private to the run: the portable core's unit tests and the program on the same kind of display (label wine);
# its unit test programs run whole (label repeat) only in the repeated and shuffled pass.
# Exits non-zero when anything fails.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
KELVO_WERROR=ON bash scripts/build.sh
KELVO_WERROR=ON bash scripts/build-windows.sh

build_dir=${KELVO_BUILD_DIR:-$root/build}
failed=()
run() {
    local name=$1 start=$SECONDS
    shift
    if "$@"; then
        echo "test.sh: $name passed in $((SECONDS - start)) s"
    else
        echo "test.sh: $name FAILED after $((SECONDS - start)) s" >&2
        failed+=("$name")
    fi
}

if (($# == 0)); then
    run "format check" bash scripts/check-format.sh
fi
# A filter may match the tests of one build only (-L wine, -L print): each half runs what matches there, and
# the run fails when neither has a test that matches. The Linux tests are counted beforehand; the Windows ones
# cannot be without Wine, which lists the unit tests' cases.
linux_tests=$(ctest --test-dir "$build_dir" -N "$@" | sed -n 's/^Total Tests: //p')
# Tests that share the display or the scheduler hold a resource lock, so two jobs are safe.
if ((${linux_tests:-0} > 0)); then
    run "tests" bash scripts/test-env.sh \
        ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "${KELVO_JOBS:-2}" --timeout 600 "$@"
    windows_no_tests=ignore
else
    echo "test.sh: no Linux test matches $*"
    windows_no_tests=error
fi
windows_build_dir=${KELVO_WINDOWS_BUILD_DIR:-$root/build-windows}
run "Windows tests under Wine" env KELVO_WINE=1 bash scripts/test-env.sh \
    ctest --test-dir "$windows_build_dir" --output-on-failure --no-tests=$windows_no_tests -j "${KELVO_JOBS:-2}" \
    --timeout 600 -LE repeat "$@"
if (($# == 0)); then
    # gtest reads these: every unit and gui test program runs its tests twice, each time in a new order.
    run "tests repeated and shuffled" env GTEST_REPEAT=2 GTEST_SHUFFLE=1 \
        KELVO_RANDOM_EVENTS="${KELVO_REPEAT_EVENTS:-20000}" bash scripts/test-env.sh \
        ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "${KELVO_JOBS:-2}" --timeout 1200 \
        -L 'unit|gui'
    # The Windows build's alike under Wine: each unit test program run whole (label repeat, which only this pass
    # runs) and the Win32 backend's in-process tests (label gui), their random session cut to 4,000 events.
    run "Windows tests repeated and shuffled" env KELVO_WINE=1 GTEST_REPEAT=2 GTEST_SHUFFLE=1 \
        KELVO_RANDOM_EVENTS="${KELVO_REPEAT_WINDOWS_EVENTS:-4000}" bash scripts/test-env.sh \
        ctest --test-dir "$windows_build_dir" --output-on-failure --no-tests=error -j "${KELVO_JOBS:-2}" \
        --timeout 1200 -L 'repeat|gui'
    run "valgrind" bash scripts/test-valgrind.sh
    run "sanitizer suite" bash scripts/test-sanitizers.sh
    run "fuzz run" bash scripts/fuzz.sh
fi

if ((${#failed[@]} > 0)); then
    echo "test.sh: failed: ${failed[*]}" >&2
    exit 1
fi
