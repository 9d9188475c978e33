#!/usr/bin/env bash
# Installs what kelvo needs, builds it into build/ and starts it from the repository root, where its
# interface description kelvo.led lies. Needs an X display.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
bash scripts/build.sh kelvo

binary=${KELVO_BUILD_DIR:-$root/build}/kelvo
if [[ -z "${DISPLAY:-}" ]] || ! xdpyinfo >/dev/null 2>&1; then
    echo >&2
    echo "run: built $binary, but there is no X display to show it on (DISPLAY='${DISPLAY:-}')." >&2
    echo "run: on a desktop, start it from a terminal there; without one, run it on a virtual display:" >&2
    echo "        cd $root && xvfb-run -a -s '-screen 0 1280x1024x24' $binary" >&2
    exit 2
fi
exec "$binary" "$@"
