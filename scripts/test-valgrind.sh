#!/usr/bin/env bash
# Runs every unit test of build/ (or $KELVO_BUILD_DIR) under valgrind's memcheck, each as ctest runs it (its
# command and environment), and fails on any error valgrind reports: invalid reads and writes, uses of
# uninitialised values, bad frees, and memory definitely lost at exit. No suppressions: the unit tests start
# no toolkit, so there is no third-party noise to hide. Arguments go to ctest in place of the label, for
# example -R Pointer. The tests must be built.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KELVO_BUILD_DIR:-$root/build}
if (($# == 0)); then set -- -L unit; fi

# One line per test: its name, then NUL-free fields separated by tabs: the environment (VAR=value;...) and
# the command.
listing=$(ctest --test-dir "$build_dir" --show-only=json-v1 "$@" | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    env = next((p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"), [])
    print("\t".join([test["name"], ";".join(env)] + test["command"]))
')
if [[ -z $listing ]]; then
    echo "test-valgrind: no tests selected" >&2
    exit 1
fi

failed=()
count=0
while IFS=$'\t' read -r -a fields; do
    name=${fields[0]}
    IFS=';' read -r -a environment <<<"${fields[1]}"
    command=("${fields[@]:2}")
    count=$((count + 1))
    log=$(mktemp)
    if env "${environment[@]}" valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --errors-for-leak-kinds=definite --track-origins=yes -q "${command[@]}" >"$log" 2>&1; then
        echo "test-valgrind: $name clean"
    else
        cat "$log" >&2
        echo "test-valgrind: $name FAILED under valgrind" >&2
        failed+=("$name")
    fi
    rm -f "$log"
done <<<"$listing"

if ((${#failed[@]} > 0)); then
    echo "test-valgrind: ${#failed[@]} of $count failed: ${failed[*]}" >&2
    exit 1
fi
echo "test-valgrind: all $count unit tests clean"
