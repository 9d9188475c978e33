#!/usr/bin/env bash
# Configures and builds kelvo into build/ (or $KELVO_BUILD_DIR): Ninja, RelWithDebInfo, tests on.
# Arguments are build targets; none builds everything. Parallel jobs: $KELVO_JOBS (default 2).
# KELVO_WERROR=ON or OFF sets warnings as errors (scripts/test.sh turns it on); unset keeps what build/ has.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KELVO_BUILD_DIR:-$root/build}
jobs=${KELVO_JOBS:-2}

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_TESTS=ON)
if [[ -n ${KELVO_WERROR:-} ]]; then options+=("-DKELVO_WERROR=$KELVO_WERROR"); fi
cmake -S "$root" -B "$build_dir" -G Ninja "${options[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
