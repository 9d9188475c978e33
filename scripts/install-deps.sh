#!/usr/bin/env bash
# Installs every Debian package that building kelvo, running it and running its tests need.
# With the argument "windows" only what the Windows build needs (scripts/build-windows.sh).
# Runs apt-get as root (through sudo when not root), without questions. When every package is already
# installed it only checks and returns, so the other scripts can call it each time.
set -euo pipefail

# The Windows build: kelvo.exe cross-compiled with mingw-w64, GoogleTest built from its sources with the same
# compiler, and Wine, which runs the program and its tests on the test display.
windows_packages=(
    cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine
)
# The icon in kelvo.exe (rendered from the SVG, packed as .ico) and the installer, built with NSIS.
windows_packages+=(librsvg2-bin icoutils nsis)

packages=(
    # build
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-qpa-plugins qt6-svg-dev libgl-dev
    fonts-dejavu-core fonts-liberation fonts-urw-base35
    # tests, benchmark, sanitizers, tools
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format valgrind python3
    # a real X display and the tools that drive it
    xvfb xauth xdotool xclip x11-apps x11-utils x11-xserver-utils imagemagick libx11-dev libxcb1-dev tesseract-ocr
    # a headless Wayland compositor for the Wayland tests, its tools (keys, screenshots, the clipboard) and Qt's
    # Wayland platform
    sway wtype grim wl-clipboard qt6-wayland
    # printing into PDF through a private CUPS scheduler
    cups cups-client cups-bsd printer-driver-cups-pdf cups-ipp-utils poppler-utils ghostscript
    # installing: the validators, and building and checking the Debian package (debian/control's Build-Depends
    # are all named above)
    desktop-file-utils appstream man-db debhelper dpkg-dev lintian
    # the Windows build and its tests under Wine
    "${windows_packages[@]}"
)
if [[ ${1:-} == windows ]]; then
    packages=("${windows_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
    [[ "$status" == ii* ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
    echo "install-deps: all ${#packages[@]} packages are installed"
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
if ((EUID == 0)); then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo -n)
    if ! sudo -n true 2>/dev/null; then
        # sudo wants a password: ask for it once, on the terminal, before the long part.
        as_root=(sudo)
    fi
else
    echo "install-deps: not root and no sudo; as root run: apt-get install ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt_opts=(-y -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
# All packages are named, installed ones too, so apt marks them as wanted by hand.
# CUPS' install may print "policy-rc.d denied ... failed to reload" in containers: harmless here,
# since the tests start a scheduler of their own.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install "${apt_opts[@]}" --no-install-recommends \
    "${packages[@]}" </dev/null
echo "install-deps: done"
