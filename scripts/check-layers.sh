#!/usr/bin/env bash
# Fails when the code crosses its layers. Run by ctest (the test "layers") and by hand:
#   scripts/check-layers.sh [BUILD_DIR]
# 1. No include of a layer above the including file's own. The layers, from the top (each may include itself
#    and the layers below it):
#      app         start-up and the shell's handlers
#      controller  Prj and its commands
#      model       the picture and the rubber band; it draws the band through the Dsp, so it stands over display
#      display     Dsp
#      kit/canvas  the canvas kit; its window target draws into the GUI kit's canvas window, so it stands over
#                  kit/gui (the GUI kit knows nothing of canvases)
#      kit/gui     the GUI kit
# 2. Each kit is a portable core plus one backend folder per platform (qt/, with its X11 parts in qt/x11/;
#    win32/). Only a backend includes a backend's header; the program and the cores include none.
# 3. Platform headers (Qt, xcb, X11, Windows) only in the backend folder of their platform; tests/, bench/ and
#    the build tools in data/ may include anything.
# 4. With BUILD_DIR (for the headers it generates): every source and header of the program and the cores
#    compiles with `g++ -std=c++17 -fsyntax-only` and no include path but the repository's and the build's own.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

layers=(app controller model display kit/canvas kit/gui)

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

# The backend folder a path lies in (qt, x11, win32), or nothing for the program and the cores.
backend_of() {
    case $1 in
        kit/*/qt/x11/*) echo x11 ;;
        kit/*/qt/*) echo qt ;;
        kit/*/win32/*) echo win32 ;;
    esac
}

# The platform a system header belongs to, or nothing for the standard library and our own.
platform_of() {
    case $1 in
        Q* | Qt*/*) echo qt ;;
        xcb/* | X11/*) echo x11 ;;
        windows.h | win*.h | commctrl.h | commdlg.h | shellapi.h | shlobj.h | objbase.h | ole2.h | dwmapi.h | \
            shellscalingapi.h | uxtheme.h) echo win32 ;;
    esac
}

# Whether a file in backend folder $1 may include a platform header of $2: x11/ sits inside qt/ and may use
# Qt too.
allowed() {
    [[ $1 == "$2" ]] || [[ $1 == x11 && $2 == qt ]]
}

# Whether a file in backend folder $1 may include our own header from backend folder $2: the Qt backend also
# calls its X11 parts, whose headers carry no X11 type (elsewhere they are built as no-ops).
allowed_own() {
    allowed "$1" "$2" || [[ $1 == qt && $2 == x11 ]]
}

faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

mapfile -d '' sources < <(find "${layers[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

for file in "${sources[@]}"; do
    own_layer=$(layer_of "$file")
    own=$(rank "$own_layer")
    own_backend=$(backend_of "$file")
    while IFS=: read -r line text; do
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target=${BASH_REMATCH[1]}
            other=$(layer_of "$target")
            [[ -z $other ]] && continue
            if (($(rank "$other") < own)); then
                fault "$file:$line: includes $target from $other, a layer above $own_layer"
            fi
            target_backend=$(backend_of "$target")
            if [[ -n $target_backend ]] && ! allowed_own "${own_backend:-none}" "$target_backend"; then
                fault "$file:$line: includes $target from the $target_backend backend outside its folder"
            fi
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            platform=$(platform_of "${BASH_REMATCH[1]}")
            [[ -z $platform ]] && continue
            if ! allowed "${own_backend:-none}" "$platform"; then
                fault "$file:$line: includes <${BASH_REMATCH[1]}>, a $platform header, outside the $platform backend"
            fi
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done

checked=""
if (($# > 0)); then
    build=$(cd "$1" && pwd)
    generated=$build/generated
    portable=()
    for file in "${sources[@]}"; do
        [[ -z $(backend_of "$file") ]] && portable+=("$file")
    done
    # Two at a time: the machine this runs on in CI has two cores. A header is compiled as the one include of an
    # empty source, as a source that uses it would see it.
    if ! printf '%s\0' "${portable[@]}" | xargs -0 -P 2 -I{} sh -c '
        case "$1" in
            *.h) exec g++ -std=c++17 -fsyntax-only -I"$2" -I"$3" -include "$1" -x c++ /dev/null ;;
            *) exec g++ -std=c++17 -fsyntax-only -I"$2" -I"$3" "$1" ;;
        esac' sh {} "$root" "$generated"; then
        fault "some sources of the program or the cores do not compile without the platform's headers"
    fi
    checked=", and ${#portable[@]} sources of the program and the cores compile without them"
fi

if ((faults > 0)); then
    echo "check-layers: $faults fault(s)" >&2
    exit 1
fi
echo "check-layers: every include keeps to its layer and platform$checked"
