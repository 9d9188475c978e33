#!/usr/bin/env python3
"""Ctrl+C puts the current view on the clipboard as a vector picture (image/svg+xml) of the canvas's size in
pixels and physical size on the screen, with a bitmap (image/png) beside it: the picture alone, on a
transparent ground, never the help screen."""

import math
import os
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (X11TestCase, clipboard_read, clipboard_targets, key, screenshot,  # noqa: E402
                       source_dir, timeout, wait_until)

CANVAS_GREY = 0xC0C0C0
SVG = "{http://www.w3.org/2000/svg}"


def screen_resolutions():
    """The pixels per millimetre (across, up) that the display states for its screen: the core screen's, the
    RandR output's when it gives a size, and 96 dots per inch, which the toolkit assumes when the output states
    none (Xvfb's does not)."""
    out = subprocess.run(["xdpyinfo"], stdout=subprocess.PIPE, timeout=timeout(10)).stdout.decode()
    m = re.search(r"dimensions:\s+(\d+)x(\d+) pixels \((\d+)x(\d+) millimeters\)", out)
    w, h, wmm, hmm = map(int, m.groups())
    # At 96 dots per inch the toolkit makes the screen a whole number of millimetres (1280 x 1024: 339 x 271).
    found = [(w / wmm, h / hmm), (w / round(w * 25.4 / 96), h / round(h * 25.4 / 96))]
    out = subprocess.run(["xrandr", "--query"], stdout=subprocess.PIPE, timeout=timeout(10)).stdout.decode()
    for w, h, wmm, hmm in re.findall(r" connected (?:primary )?(\d+)x(\d+)\+\d+\+\d+ .*?(\d+)mm x (\d+)mm", out):
        if int(wmm) and int(hmm):
            found.append((int(w) / int(wmm), int(h) / int(hmm)))
    return found


def rgba(png):
    """(width, height, bytes of RGBA) of a PNG, decoded by ImageMagick."""
    size = subprocess.run(["/usr/bin/identify", "-format", "%w %h", "png:-"], input=png, stdout=subprocess.PIPE,
                          check=True, timeout=timeout(20)).stdout.split()
    data = subprocess.run(["/usr/bin/convert", "png:-", "-depth", "8", "rgba:-"], input=png,
                          stdout=subprocess.PIPE, check=True, timeout=timeout(20)).stdout
    return int(size[0]), int(size[1]), data


def pixel(width, data, x, y):
    i = (y * width + x) * 4
    return tuple(data[i:i + 4])


def canvas_size(window):
    """The canvas's size in pixels: the area its grey fills on the help screen that the program opens on."""
    def measure():
        shot = screenshot(window)
        area = shot.region(CANVAS_GREY)
        return area if area and area[2] * area[3] >= shot.width * shot.height // 4 else None

    _, _, width, height = wait_until(measure, what="the grey canvas")
    return width, height


class ClipboardTest(X11TestCase):
    def test_copy_is_the_picture_at_the_canvas_size(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window()

        width, height = canvas_size(window)

        # The program opens on the help screen: the copy holds the picture, not the help text.
        key(window, "ctrl+c")
        targets = wait_until(lambda: "image/svg+xml" in clipboard_targets() and clipboard_targets(),
                             what="the picture on the clipboard")
        self.assertIn("image/png", targets)
        svg = clipboard_read("image/svg+xml")
        root = ElementTree.fromstring(svg)
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.get("viewBox"), f"0 0 {width} {height}")
        self.assertEqual(list(root.iter(SVG + "text")), [], "no text in the copy of the help screen")
        # Its physical size is the canvas's on the screen, truncated to a hundredth of a millimetre, at one of
        # the resolutions the display states (the exact one is checked against the toolkit's screen in the gui
        # tests): never the generator's default of 72 dots per inch, never pixels taken for millimetres.
        size = (root.get("width"), root.get("height"))
        self.assertTrue(all(v and v.endswith("mm") for v in size), size)
        size = tuple(float(v[:-2]) for v in size)
        expected = [(math.trunc(width * 100 / across) / 100, math.trunc(height * 100 / up) / 100)
                    for across, up in screen_resolutions()]
        self.assertTrue(any(abs(size[0] - w) < 1e-6 and abs(size[1] - h) < 1e-6 for w, h in expected),
                        f"{size} mm, expected one of {expected}")

        # Startup window 0..50 × 0..50 fitted to the canvas: the box's centre (25, 25) is the canvas's centre.
        png_width, png_height, data = rgba(clipboard_read("image/png"))
        self.assertEqual((png_width, png_height), (width, height))
        self.assertEqual(pixel(width, data, width // 2, height // 2), (255, 255, 255, 255), "the white box")
        for corner in [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]:
            self.assertEqual(pixel(width, data, *corner)[3], 0, f"transparent at {corner}")

        # After a colour change the copy's box has the new colour.
        key(window, "r", "ctrl+c")

        def red_copy():
            png = clipboard_read("image/png")
            if not png:
                return False
            _, _, data = rgba(png)
            return pixel(width, data, width // 2, height // 2) == (255, 0, 0, 255)

        wait_until(red_copy, what="the red box in the copy")
        self.assertIn("#ff0000", clipboard_read("image/svg+xml").decode().lower())

        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
