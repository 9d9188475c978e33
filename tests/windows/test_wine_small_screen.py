#!/usr/bin/env python3
"""kelvo.exe at 192 dpi (200 %) under Wine on a screen too small for its first size: a 1280 x 720 display of its
own and a copy of the 192 dpi prefix (KELVO_WINEPREFIX_192) whose wineserver starts on it. The dialog asks for a
canvas of 1280 x 960 device pixels with its label and frame around it; it must come up whole on the screen, its
caption included, with a smaller canvas whose picture is fitted to the size the canvas really has. Ctrl+C there
puts bitmaps on the clipboard drawn at the window's ratio, 2: marks of 15 x 15 as the Linux copy's at ratio 2."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "print"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_picture import find_canvas, fitted_window, mark_size, picture, start_window, wait_for_canvas  # noqa: E402
from kelvo_x11 import geometry, key, source_dir  # noqa: E402
from test_hardcopy import HardcopyCase  # noqa: E402
from test_print import hardcopy_viewport  # noqa: E402
from test_wine_high_density import use_prefix_192  # noqa: E402

SCREEN = (1280, 720)
RATIO = 2  # 192 dpi over 96
CANVAS_ASKED = (640 * RATIO, 480 * RATIO)


def setUpModule():
    # The copy of the prefix goes last, after its wineserver and the display.
    folder = tempfile.mkdtemp(prefix="kelvo-small-screen-", dir=os.environ.get("KELVO_TEST_TMP"))
    unittest.addModuleCleanup(shutil.rmtree, folder, True)
    use_prefix_192("%dx%d" % SCREEN, copy_into=folder)


class SmallScreenTest(HardcopyCase):
    def test_dialog_lies_on_the_screen_with_a_smaller_canvas(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window(name="^kelvo$")
        x, y, width, height = geometry(window)
        on_screen = (x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1])
        self.assertTrue(on_screen, f"the frame {width} x {height} at ({x}, {y}) within the screen {SCREEN}")
        key(window, "h")
        canvas = find_canvas(window)
        _, _, w, h = canvas
        self.assertLess(w * h, CANVAS_ASKED[0] * CANVAS_ASKED[1], "a smaller canvas than asked")
        # The start window fitted to the canvas's real size: the resize handler was told it.
        wait_for_canvas(self, window, canvas, picture(w, h, start_window(w, h), mark=mark_size(RATIO)),
                        "the picture fitted to the canvas")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def test_copy_is_drawn_at_the_window_ratio(self):
        kelvo, window, w, h = self.start_on_picture()
        before = self.clipboard_sequence()
        key(window, "r", "f", "ctrl+c")
        folder = self.folder()
        bitmaps = (os.path.join(folder, "dib.ppm"), os.path.join(folder, "copy.png"))
        found = self.read_clipboard(w, h, os.path.join(folder, "played.ppm"), before, bitmaps)
        reference = [*map(repr, fitted_window(w, h)), *hardcopy_viewport(w, h, w, h)]
        self.check_bitmaps(found, *bitmaps, w, h, reference, ratio=RATIO)
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
