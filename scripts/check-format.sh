#!/usr/bin/env bash
# Fails when a C or C++ source of ours differs from what clang-format makes of it with the project's
# .clang-format; `clang-format -i FILE` fixes one.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mapfile -d '' files < <(find app controller display model kit tests bench -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
if clang-format --dry-run --Werror "${files[@]}"; then
    echo "check-format: ${#files[@]} files as clang-format writes them"
else
    echo "check-format: the files above differ from clang-format's layout" >&2
    exit 1
fi
