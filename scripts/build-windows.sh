#!/usr/bin/env bash
# Builds kelvo for 64-bit Windows into build-windows/ (or $KELVO_WINDOWS_BUILD_DIR): installs the cross
# compiler (scripts/install-deps.sh windows), configures with cmake/mingw-w64-x86_64.cmake and builds
# build-windows/kelvo.exe, one static program that imports only Windows' own DLLs, and the zip
# build-windows/kelvo-<version>-win64.zip (kelvo.exe, kelvo.led, LICENSE, README.txt), and the installer
# build-windows/kelvo-<version>-setup.exe.
# Arguments are build targets; none builds everything (with the tests, which run under Wine).
# KELVO_WERROR=ON or OFF sets warnings as errors; parallel jobs: $KELVO_JOBS (default 2).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KELVO_WINDOWS_BUILD_DIR:-$root/build-windows}
jobs=${KELVO_JOBS:-2}

bash "$root/scripts/install-deps.sh" windows

options=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=ON)
if [[ -n ${KELVO_WERROR:-} ]]; then options+=("-DKELVO_WERROR=$KELVO_WERROR"); fi
cmake -S "$root" -B "$build_dir" -G Ninja "${options[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
if (($# == 0)); then
    cmake --build "$build_dir" --target windows_zip
fi
# The installer, build-windows/kelvo-<version>-setup.exe (makensis), holding the zip's files.
if (($# == 0)); then
    cmake --build "$build_dir" --target windows_installer
fi
