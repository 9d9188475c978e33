#!/usr/bin/env python3
"""kelvo.exe at 192 dpi (200 %) under Wine: the prefix KELVO_WINEPREFIX_192 (LogPixels 192) on a display of
2560 x 2048 of its own, where its wineserver starts and ends. The program is aware of each monitor's dpi, so
the X server's pixels are its device pixels: the canvas must hold 1280 x 960 of them at start, the picture
stand pixel for pixel where the world window maps it on that grid after each command, with one-pixel outlines
and marks of 15 x 15; a drag's trace must be exact at odd device positions; the help rows must stand at their
mapped (doubled) positions, legible and twice as tall as at 96 dpi. A dpi change, which Wine never sends,
is posted to the dialog (postdpichange, KELVO_DPICHANGE): the window takes the suggested rectangle, and the
canvas its new size, refitted and redrawn with marks of the new dpi."""

import os
import shlex
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
import test_high_density  # noqa: E402
import test_picture  # noqa: E402
import test_pointer  # noqa: E402
from kelvo_picture import find_canvas, mark_size, picture, start_window, wait_for_canvas  # noqa: E402
from kelvo_x11 import PrivateDisplay, X11TestCase, geometry, key, source_dir, timeout  # noqa: E402

RATIO = 2  # 192 dpi over 96


def use_prefix_192(screen, copy_into=None):
    """Runs the module's tests in the 192 dpi prefix (KELVO_WINEPREFIX_192), or in a copy of it made in the folder
    copy_into, on a display of the size screen ("WxH") of their own. Module cleanups end the prefix's wineserver,
    and with it every Wine program of the prefix, before the display that they were started on (cleanups run in
    reverse)."""
    prefix = os.environ.get("KELVO_WINEPREFIX_192")
    if not prefix or not os.path.isdir(prefix):
        raise RuntimeError(f"no 192 dpi Wine prefix {prefix!r} (KELVO_WINEPREFIX_192): run the test through "
                           "KELVO_WINE=1 scripts/test-env.sh")
    if copy_into:
        copy = os.path.join(copy_into, "wine")
        subprocess.run(["cp", "-a", "--reflink=auto", prefix, copy], check=True, timeout=timeout(300))
        prefix = copy
    display = PrivateDisplay(screen).start()
    unittest.addModuleCleanup(display.stop)
    saved = os.environ.get("WINEPREFIX")
    os.environ["WINEPREFIX"] = prefix
    unittest.addModuleCleanup(end_prefix, saved)


def setUpModule():
    use_prefix_192(test_high_density.SCREEN)


def end_prefix(saved):
    for option in ("-k", "-w"):
        subprocess.run(["wineserver", option], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=timeout(30))
    if saved is None:
        os.environ.pop("WINEPREFIX", None)
    else:
        os.environ["WINEPREFIX"] = saved


def post_dpi_change(dpi, rect):
    """WM_DPICHANGED to the dialog: the new dpi and the suggested window rectangle (left, top, right, bottom)."""
    command = [*shlex.split(os.environ.get("KELVO_LAUNCHER", "")), os.environ["KELVO_DPICHANGE"], str(dpi),
               *map(str, rect)]
    result = subprocess.run(command, capture_output=True, text=True, timeout=timeout(30))
    if result.returncode != 0:
        raise RuntimeError(f"postdpichange failed ({result.returncode}): {result.stderr.strip()}")


class DpiChange(X11TestCase):
    # The same wait as for a change of the device pixel ratio on Linux.
    wait_for_picture = test_high_density.RatioChange.wait_for_picture

    def test_posted_dpi_change(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window()
        key(window, "h")
        canvas = find_canvas(window)
        _, _, w, h = canvas
        self.assertEqual((w, h), (1280, 960))
        view = start_window(w, h)
        wait_for_canvas(self, window, canvas, picture(w, h, view, mark=mark_size(RATIO)), "the picture at 192 dpi")
        x, y, width, height = geometry(window)
        frame_width = width - w  # the sides of Wine's frame, which the canvas's columns leave out

        # To 96 dpi, in the rectangle that keeps the window's size at 100 %.
        half = (x + 7, y + 9, x + 7 + width // 2, y + 9 + height // 2)
        post_dpi_change(96, half)
        small = self.wait_for_picture(window, view, 1, canvas)
        self.assertEqual(geometry(window), (half[0], half[1], width // 2, height // 2), "the suggested rectangle")
        self.assertEqual(small[2], width // 2 - frame_width, "the canvas across the whole dialog")
        self.assertLess(small[1], canvas[1], "the label in the smaller font of 96 dpi")
        view = view.fit(small[2], small[3], 1)

        # Back to 192 dpi in the first rectangle: the first layout again.
        post_dpi_change(192, (x, y, x + width, y + height))
        again = self.wait_for_picture(window, view, RATIO, small)
        self.assertEqual(geometry(window), (x, y, width, height))
        self.assertEqual(again, canvas)
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


def at_192(name, base, **attributes):
    """The case at 192 dpi, defined in this module (so that this module's display and prefix serve it)."""
    return type(name, (base,), dict(env=None, ratio=RATIO, __module__=__name__, **attributes))


# The start and help screen of the X tests' high-density case (its class at ratio 1 is the one the module
# keeps), the picture after keys, a fit and wheel turns, and the pointer's cases at odd device positions.
StartAt192 = at_192("StartAt192", test_high_density.HighDensityStartAtRatio1, resources=None)
PictureAt192 = at_192("PictureAt192", test_picture.PictureTest, steps=test_high_density.PICTURE_STEPS)
PointerAt192 = at_192("PointerAt192", test_pointer.PointerTest)

if __name__ == "__main__":
    unittest.main(verbosity=2)
