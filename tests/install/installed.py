"""Checks shared by the install and package tests: an installed kelvo (under a prefix, or extracted from the
.deb) answers --version and --help without a display, and started from an empty folder on the X display it
finds its installed description and shows its dialog and picture. Uses the x11 harness (tests/x11)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from kelvo_x11 import key, save_artifact, screenshot, wait_until, window_name  # noqa: E402
from kelvo_picture import (GREY, WHITE, find_canvas, fitted_window, picture, start_window,  # noqa: E402
                           wait_for_canvas)

APP_ID = "io.github.kelvo.Kelvo"
ALARM_TITLE = "Erro no arquivo kelvo.led!"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# What an install puts under its prefix, and nothing else.
INSTALLED = {
    "bin/kelvo",
    "share/kelvo/kelvo.led",
    f"share/applications/{APP_ID}.desktop",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "share/man/man1/kelvo.1",
    *(f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES),
}


def version():
    return os.environ["KELVO_VERSION"]


def without_display():
    """The environment with no display of any kind, as on a console or over ssh without forwarding."""
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}


def run(args, **kwargs):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60, **kwargs)


def check_options(test, binary, description):
    """--version and --help on standard output, status 0, no display needed; --help names the installed
    description, which is the file `description`."""
    result = run([binary, "--version"], env=without_display())
    test.assertEqual((result.returncode, result.stdout, result.stderr), (0, f"kelvo {version()}\n", ""))

    result = run([binary, "--help"], env=without_display())
    test.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
    test.assertTrue(result.stdout.startswith("Usage: kelvo"), result.stdout)
    lines = [line.strip() for line in result.stdout.splitlines()]
    named = [line for line in lines if line.endswith("kelvo.led") and line.startswith("/")]
    test.assertEqual(len(named), 1, f"--help names one installed description:\n{result.stdout}")
    test.assertEqual(os.path.realpath(named[0]), os.path.realpath(description), result.stdout)
    test.assertLess(result.stdout.index("working folder"), result.stdout.index(named[0]),
                    "the working folder comes first")


def _dark(color):
    return all(((color >> shift) & 0xFF) < 0x80 for shift in (16, 8, 0))


def check_shows_picture(test, binary):
    """Starts the program from an empty folder: its dialog opens on the help screen (text on the grey canvas),
    h shows the start picture and f the fitted one, pixel for pixel; Ctrl+Q ends it with status 0."""
    folder = tempfile.mkdtemp(prefix="kelvo-empty-")
    try:
        kelvo = test.start(binary=binary, cwd=folder)
        window = kelvo.window()
        test.assertEqual(window_name(window), "kelvo", "the dialog of the installed description")

        def help_screen():
            shot = screenshot(window)
            box = shot.region(GREY)
            if not box or box[2] * box[3] < shot.width * shot.height // 4:
                return None
            text = shot.crop(*box).count(_dark)
            return shot if text > 0 else None

        try:
            wait_until(help_screen, what="the help screen: text on the grey canvas")
        except TimeoutError:
            print("screenshot:", save_artifact(screenshot(window), "installed-help-screen"), file=sys.stderr)
            raise

        key(window, "h")
        canvas = find_canvas(window)
        _, _, w, h = canvas
        wait_for_canvas(test, window, canvas, picture(w, h, start_window(w, h), WHITE),
                        f"the installed program's start picture ({binary})")
        key(window, "f")
        wait_for_canvas(test, window, canvas, picture(w, h, fitted_window(w, h), WHITE),
                        f"the installed program's fitted picture ({binary})")
        key(window, "ctrl+q")
        test.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_working_folder_first(test, binary):
    """A kelvo.led in the working folder is the one read, even when it is not a file."""
    with open(os.path.join(os.environ["KELVO_SOURCE_DIR"], "kelvo.led"), encoding="utf-8") as f:
        text = f.read()
    own, count = re.subn(r'TITLE="kelvo"', 'TITLE="kelvo here"', text)
    test.assertEqual(count, 1, "kelvo.led titles its dialog \"kelvo\" once")
    with tempfile.TemporaryDirectory(prefix="kelvo-own-") as folder:
        with open(os.path.join(folder, "kelvo.led"), "w", encoding="utf-8") as f:
            f.write(own)
        kelvo = test.start(binary=binary, cwd=folder)
        window = kelvo.window()
        wait_until(lambda: window_name(window) == "kelvo here", what="the working folder's dialog title")
        key(window, "ctrl+q")
        test.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    with tempfile.TemporaryDirectory(prefix="kelvo-folder-") as folder:
        os.mkdir(os.path.join(folder, "kelvo.led"))
        kelvo = test.start(binary=binary, cwd=folder)
        alarm = kelvo.window(name=f"^{re.escape(ALARM_TITLE)}$")
        key(alarm, "Return")
        test.assertEqual(kelvo.wait_exit(), 1, kelvo.describe())


def png_size(path):
    """(width, height) from a PNG's header; raises ValueError when it is not a PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
