#!/usr/bin/env bash
# Installs what kelvo needs, builds it with its tests into build/ and runs every test on a private X
# display and print scheduler (scripts/test-env.sh). Arguments go to ctest, for example a label filter:
#   scripts/test.sh -L unit        scripts/test.sh -LE print        scripts/test.sh -R keys
# Exits non-zero when anything fails.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/build.sh

build_dir=${KELVO_BUILD_DIR:-$root/build}
# Tests that share the display or the scheduler hold a resource lock, so two jobs are safe.
exec bash scripts/test-env.sh \
    ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "${KELVO_JOBS:-2}" --timeout 600 "$@"
