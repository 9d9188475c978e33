#!/usr/bin/env bash
# Installs what kelvo needs, builds it with its tests into build/ and runs every test on a private X
# display and print scheduler (scripts/test-env.sh). Arguments go to ctest, for example a label filter:
#   scripts/test.sh -L unit        scripts/test.sh -LE print        scripts/test.sh -R keys
# Without arguments it then also runs the sanitizer suite (scripts/test-sanitizers.sh: unit, gui and leak tests
# on a build with AddressSanitizer and UndefinedBehaviorSanitizer) and a time-boxed fuzz run of the description
# parser (scripts/fuzz.sh, $KELVO_FUZZ_SECONDS, default 120).
# Exits non-zero when anything fails.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/build.sh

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

# Tests that share the display or the scheduler hold a resource lock, so two jobs are safe.
run "tests" bash scripts/test-env.sh \
    ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "${KELVO_JOBS:-2}" --timeout 600 "$@"
if (($# == 0)); then
    run "sanitizer suite" bash scripts/test-sanitizers.sh
    run "fuzz run" bash scripts/fuzz.sh
fi

if ((${#failed[@]} > 0)); then
    echo "test.sh: failed: ${failed[*]}" >&2
    exit 1
fi
