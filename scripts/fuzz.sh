#!/usr/bin/env bash
# Fuzzes the interface description parser: builds its libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ (or $KELVO_FUZZ_DIR) and runs it from the seed corpus
# tests/fuzz/corpus for $KELVO_FUZZ_SECONDS seconds (default 120). Fails on any crash, input that takes more
# than 5 s, memory past 2 GB, sanitizer report or leak, or a parse result that breaks the description rules;
# the input that did it is kept in build-fuzz/artifacts/ and replayed with
#   build-fuzz/tests/fuzz/DescriptionFuzzer build-fuzz/artifacts/<file>
# New inputs that reach new code collect in build-fuzz/corpus/, never in the checked-in seeds; the gui test
# DescriptionBuildTest builds every one of them on the real kit when run with KELVO_CORPUS_DIR=build-fuzz/corpus.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${KELVO_FUZZ_DIR:-$root/build-fuzz}
seconds=${KELVO_FUZZ_SECONDS:-120}
jobs=${KELVO_JOBS:-2}

mkdir -p "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_FUZZ=ON >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log" >&2; exit 1; }
cmake --build "$dir" -j "$jobs" --target DescriptionFuzzer

mkdir -p "$dir/corpus" "$dir/artifacts"
log=$dir/fuzz.log
echo "fuzz: $seconds s on the description parser (log: $log)"
status=0
# The outer limit only guards against a fuzzer that stops answering; libFuzzer keeps its own time.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 timeout --kill-after=10 $((seconds + 120)) \
    "$dir/tests/fuzz/DescriptionFuzzer" "$dir/corpus" "$root/tests/fuzz/corpus" \
    -dict="$root/tests/fuzz/description.dict" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -max_len=8192 -detect_leaks=1 -artifact_prefix="$dir/artifacts/" -print_final_stats=1 >"$log" 2>&1 ||
    status=$?
grep -E '^(stat::|Done )' "$log" || true
if ((status != 0)); then
    echo "fuzz: FAILED (status $status); the end of the log:" >&2
    tail -n 60 "$log" >&2
    exit 1
fi
echo "fuzz: no finding"
