#!/usr/bin/env python3
"""kelvo on a Wayland output at scale 2 (a compositor of the test's own, 2560 x 2048 pixels): Qt draws the canvas
with device pixel ratio 2, so the canvas must hold 1280 x 960 of the output's pixels and show, pixel for pixel,
the picture that the world window maps on that grid under a few keys and wheel turns (test_picture.py's cases)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "x11"))
import test_picture  # noqa: E402
from kelvo_x11 import PrivateCompositor  # noqa: E402

STEPS = [step for step in test_picture.STEPS if step[0] in (
    "+ zooms in", "Left moves the picture left", "f fits", "Up moves the picture up", "colour key shift+b",
    "a wheel notch away from the user over the canvas: window 1.1 times larger",
    "two wheel notches towards the user: two steps of 0.9")]


def setUpModule():
    compositor = PrivateCompositor(2, "2560x2048").start()
    unittest.addModuleCleanup(compositor.stop)


class Scale2PictureTest(test_picture.PictureTest):
    ratio, steps = 2, STEPS

    def test_key_table_and_wheel(self):
        super().test_key_table_and_wheel()
        self.assertEqual(self.canvas[2:], (1280, 960), "the canvas in the output's pixels")


if __name__ == "__main__":
    unittest.main(verbosity=2)
