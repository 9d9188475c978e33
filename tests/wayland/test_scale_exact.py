#!/usr/bin/env python3
"""kelvo on Wayland outputs of scale 2, each class on a compositor of its own (kelvo_wayland.PrivateCompositor):
the canvas holds the device pixels of its 640 x 480 and the help rows stand as high as under X11 at ratio 2
(the output states no size: Qt's made-up size must not count the scale twice); presses half a layout pixel
apart (the virtual pointer's relative motion) trace the points of device columns 2x and 2x + 1; Ctrl+C offers
the program's own SVG and PNG (read with wl-paste before the program quits); and moving the dialog from an
output of scale 1 to one of scale 2 and back remakes the canvas at each ratio, its text at the new one's size."""

import math
import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "x11"))
# kelvo_x11 first: it takes its Wayland primitives from kelvo_wayland, which imports it.
from kelvo_x11 import (Image, PrivateCompositor, X11TestCase, key, move, source_dir, timeout,  # noqa: E402
                       wait_until)
import kelvo_wayland  # noqa: E402
import test_high_density  # noqa: E402
from kelvo_picture import (GRID, device_pixels, find_canvas, mark_size, picture, pointer_world,  # noqa: E402
                           snap, start_window, trace_line, wait_for_canvas, wait_for_refit)

RATIO = 2
# The output's mode: 1280 x 1024 layout pixels at scale 2.
MODE = "2560x2048"
LEFT = 1
SVG = "{http://www.w3.org/2000/svg}"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# A canvas's pixels per millimetre at ratio 2 where the screen states no size: twice Qt's logical 96 dots per
# inch on Wayland.
PIXELS_PER_MM = RATIO * 96 / 25.4


def paste(mime_type):
    """What the clipboard's owner gives for this type (wl-paste), or None while it offers no such type."""
    result = subprocess.run(["wl-paste", "--no-newline", "-t", mime_type], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=kelvo_wayland.client_env(), timeout=timeout(10))
    return result.stdout if result.returncode == 0 and result.stdout else None


class ScaleTwo(X11TestCase):
    ratio = RATIO

    @classmethod
    def setUpClass(cls):
        compositor = PrivateCompositor(RATIO, MODE).start()
        cls.addClassCleanup(compositor.stop)

    def setUp(self):
        super().setUp()
        self.kelvo = self.start(cwd=source_dir())
        self.window = self.kelvo.window()
        key(self.window, "h")
        self.canvas = find_canvas(self.window)
        _, _, self.w, self.h = self.canvas
        self.assertEqual((self.w, self.h), (device_pixels(640, RATIO), device_pixels(480, RATIO)))
        self.view = start_window(self.w, self.h)
        wait_for_canvas(self, self.window, self.canvas,
                        picture(self.w, self.h, self.view, mark=mark_size(RATIO)), "the start picture")

    def quit(self):
        key(self.window, "ctrl+q")
        self.assertEqual(self.kelvo.wait_exit(), 0, self.kelvo.describe())

    def test_help_rows_stand_as_high_as_under_x11(self):
        key(self.window, "h")
        test_high_density.check_help_rows(self, self.window, self.canvas)
        self.quit()

    def snapped(self, column, row):
        """The world point of a canvas pixel, snapped to the grid; the pixel must not lie on a snapping tie."""
        point = pointer_world(self.view, self.w, self.h, column, row)
        for v in point:
            q = v / GRID
            self.assertGreater(abs(abs(q - int(q)) - 0.5), 1e-6, f"pixel {column, row} is on a snapping tie")
        return (snap(point[0]), snap(point[1]))

    def click_traces(self, pixel):
        """A left click where the pointer stands traces the world point of that device pixel."""
        point = self.snapped(*pixel)
        lines = len(self.kelvo.lines())
        kelvo_wayland.POINTER.button(LEFT, True)
        kelvo_wayland.POINTER.button(LEFT, False)
        expected = [trace_line("Selection", "first", *point), trace_line("Selection", "last", *point)]
        self.kelvo.wait_for_line(lambda line: len(self.kelvo.lines()) >= lines + 2, lines)
        self.assertEqual(self.kelvo.lines()[lines:], expected, f"a click at device pixel {pixel}")

    def test_presses_half_a_layout_pixel_apart_trace_their_device_pixels(self):
        x, y = self.canvas[0], self.canvas[1]
        self.assertEqual((x % RATIO, y % RATIO), (0, 0), "the canvas starts on a whole layout pixel")
        column, row = 300, 220  # device pixels into the canvas: a whole layout pixel
        move(self.window, x + column, y + row)
        self.click_traces((column, row))
        # Half a layout pixel right and down: the odd device pixel, which Qt's rounded position never gives.
        kelvo_wayland.move_by(0.5, 0.5)
        self.click_traces((column + 1, row + 1))
        self.quit()

    def test_copy_offers_the_programs_own_svg_and_png(self):
        key(self.window, "ctrl+c")
        svg = wait_until(lambda: paste("image/svg+xml"), what="the SVG on the clipboard")
        self.assertTrue(svg.lstrip().startswith(b"<?xml"), svg[:40])
        root = ElementTree.fromstring(svg)
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.get("viewBox"), f"0 0 {self.w} {self.h}")
        # The canvas's device pixels at twice 96 dots per inch, truncated to hundredths of a millimetre: 640 x 480
        # device-independent pixels at 96 dots per inch.
        for attribute, pixels in (("width", self.w), ("height", self.h)):
            self.assertEqual(root.get(attribute), f"{math.trunc(pixels * 100 / PIXELS_PER_MM) / 100:g}mm")
        png = paste("image/png")
        self.assertEqual(png[:8], PNG_SIGNATURE)
        # The header chunk first: width and height, big-endian.
        self.assertEqual((int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")), (self.w, self.h))
        self.quit()


class TwoOutputs(X11TestCase):
    """HEADLESS-1 at scale 1, 1280 x 1024, and a second headless output at scale 2 to its right. The harness counts
    one output's pixels; here the window's place is in layout coordinates and its screenshot in the pixels of the
    output that holds it."""

    @classmethod
    def setUpClass(cls):
        compositor = PrivateCompositor(1, "1280x1024").start()
        cls.addClassCleanup(compositor.stop)
        before = {o["name"] for o in kelvo_wayland.swaymsg("-t", "get_outputs")}
        kelvo_wayland.swaymsg("create_output")
        added = [o["name"] for o in kelvo_wayland.swaymsg("-t", "get_outputs") if o["name"] not in before]
        if len(added) != 1:
            raise RuntimeError(f"create_output added {added}")
        kelvo_wayland.swaymsg("output", added[0], "mode", MODE, "position", 1280, 0, "scale", RATIO)

    @staticmethod
    def window_shot(window):
        """The window's content as the output that holds its centre shows it, in that output's pixels."""
        x, y, width, height = kelvo_wayland.layout_geometry(window)
        cx, cy = x + width / 2, y + height / 2
        output = [o for o in kelvo_wayland.swaymsg("-t", "get_outputs") if o.get("active")
                  and o["rect"]["x"] <= cx < o["rect"]["x"] + o["rect"]["width"]
                  and o["rect"]["y"] <= cy < o["rect"]["y"] + o["rect"]["height"]][0]
        shot = Image.from_ppm(subprocess.run(["grim", "-o", output["name"], "-t", "ppm", "-"],
                                             stdout=subprocess.PIPE, env=kelvo_wayland.client_env(), check=True,
                                             timeout=timeout(30)).stdout)
        scale, rect = output["scale"], output["rect"]
        return shot.crop(*(round(v * scale) for v in (x - rect["x"], y - rect["y"], width, height)))

    def wait_for_picture(self, window, ratio):
        """Waits until the window shows a canvas of round(640 r) x round(480 r) device pixels with the start
        picture refitted to it; returns the canvas."""
        w, h = device_pixels(640, ratio), device_pixels(480, ratio)
        return wait_for_refit(self, lambda: self.window_shot(window), ratio,
                              lambda cw, ch: picture(w, h, start_window(w, h), mark=mark_size(ratio))
                              if (cw, ch) == (w, h) else None)

    def move_window(self, window, x, y):
        kelvo_wayland.swaymsg(f"[con_id={window}]", "move", "absolute", "position", x, y)

    def test_moving_to_an_output_of_another_scale(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window()
        key(window, "h")
        self.move_window(window, 100, 100)
        self.wait_for_picture(window, 1)
        self.move_window(window, 1400, 100)
        moved = self.wait_for_picture(window, RATIO)
        # The text there counts the new output's pixels per millimetre.
        self.ratio = RATIO
        key(window, "h")
        test_high_density.check_help_rows(self, window, moved, shoot=self.window_shot)
        key(window, "h")
        self.move_window(window, 100, 100)
        self.wait_for_picture(window, 1)
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
