#!/usr/bin/env python3
"""The keys that Windows itself gives a meaning: Alt and F10 alone never put the dialog into menu mode (which
would eat the next key), and Alt+F4 ends the program with status 0."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
from kelvo_x11 import X11TestCase, key, source_dir  # noqa: E402
from kelvo_picture import find_canvas, fitted_window, picture, start_window, wait_for_canvas  # noqa: E402


class WindowKeysTest(X11TestCase):
    def test_alt_and_f10_keep_keys_and_alt_f4_ends(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window(name="^kelvo$")
        # Off the help screen, then f after each of Alt and F10: the fit shows only if f reached the program.
        key(window, "h")
        canvas = find_canvas(window)
        _, _, w, h = canvas
        view = start_window(w, h)
        for menu_key in ("alt", "F10"):
            view = view.zoom_out(w, h)
            key(window, "minus")
            wait_for_canvas(self, window, canvas, picture(w, h, view), f"the zoom out before {menu_key}")
            key(window, menu_key, "f")
            view = fitted_window(w, h)
            wait_for_canvas(self, window, canvas, picture(w, h, view), f"the fit after {menu_key}")
        key(window, "alt+F4")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
