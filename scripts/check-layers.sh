#!/usr/bin/env bash
# Fails when the program's code crosses its layers: a Qt include in app/, controller/, display/ or model/, or
# an include of a layer above the including file's own. The layers, from the top (each may include itself and
# the layers below it):
#   app         start-up and the shell's handlers
#   controller  Prj and its commands
#   model       the picture and the rubber band; it draws the band through the Dsp, so it stands over display
#   display     Dsp
#   kit/canvas  the canvas kit; its window target draws into the GUI kit's canvas widget, so it stands over
#               kit/gui (the GUI kit knows nothing of canvases)
#   kit/gui     the GUI kit
# Only the two kits include Qt, only their win32/ folders the Windows API. tests/ and bench/ may include anything.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

layers=(app controller model display kit/canvas kit/gui)
qt_free=(app controller display model)

rank() {
    local i
    for i in "${!layers[@]}"; do
        [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }
    done
    echo -1
}

# The layer that a path in the tree belongs to, or nothing.
layer_of() {
    case $1 in
        kit/canvas/*) echo kit/canvas ;;
        kit/gui/*) echo kit/gui ;;
        app/* | controller/* | model/* | display/*) echo "${1%%/*}" ;;
    esac
}

faults=0
for layer in "${layers[@]}"; do
    own=$(rank "$layer")
    while IFS= read -r -d '' file; do
        while IFS=: read -r line text; do
            target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
            other=$(layer_of "$target")
            [[ -z $other ]] && continue
            if (($(rank "$other") < own)); then
                echo "$file:$line: includes $target from $other, a layer above $layer" >&2
                faults=$((faults + 1))
            fi
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
    done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

for layer in "${qt_free[@]}"; do
    while IFS= read -r hit; do
        echo "$hit: Qt is included outside kit/" >&2
        faults=$((faults + 1))
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Q' "$layer" --include='*.h' --include='*.cpp' || true)
done

# Nor does the Windows API reach anything but the kits' Win32 backends.
while IFS= read -r hit; do
    echo "$hit: a Windows header is included outside a win32/ backend" >&2
    faults=$((faults + 1))
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](windows|windowsx|winuser|wingdi)\.h' \
    app controller display model kit --include='*.h' --include='*.cpp' | grep -vE '^kit/(gui|canvas)/win32/' || true)

if ((faults > 0)); then
    echo "check-layers: $faults include(s) cross the layers" >&2
    exit 1
fi
echo "check-layers: every include keeps to the layers"
