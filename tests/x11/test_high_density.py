#!/usr/bin/env python3
"""kelvo on a high-density screen: a display of 2560 x 2048 of its own, the program scaled by 2 through
QT_SCALE_FACTOR and through the X resource Xft.dpi: 192 (what a desktop at 200 % sets), and by 1.5. The X
server's positions and screenshots are device pixels, so the canvas must hold round(640 r) x round(480 r) of
them at start; the picture must stand, pixel for pixel, where the world window maps it on that grid, with
one-pixel outlines and marks of round(7 r); drags must trace the exact points of odd device positions (which no
whole device-independent pixel gives) and a pan must carry the grabbed device pixel; the help rows must be
legible where their world points map, their text r times as tall as at ratio 1. The picture and pointer cases
are those of test_picture.py and test_pointer.py, run at each ratio."""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_picture  # noqa: E402
import test_pointer  # noqa: E402
from kelvo_picture import (BLACK, Mapping, TieChoices, canvas_of, device_pixels, find_canvas,  # noqa: E402
                           help_row_shown, help_window, mark_size, picture, start_window, wait_for_canvas,
                           wait_for_refit)
from kelvo_x11 import (PrivateDisplay, X11TestCase, geometry, key, save_artifact, screenshot,  # noqa: E402
                       source_dir, timeout, wait_until, xdotool)

SCREEN = "2560x2048"
XFT_DPI_192 = "Xft.dpi: 192\n"

# (name, the program's environment, X resources to merge for the test, the ratio they give)
RATIOS = [
    ("ScaleFactor2", {"QT_SCALE_FACTOR": "2"}, None, 2),
    ("XftDpi192", None, XFT_DPI_192, 2),
    ("ScaleFactor1_5", {"QT_SCALE_FACTOR": "1.5"}, None, 1.5),
]

# Keys and a wheel turn: enough of the key table to move, zoom and colour the picture on the device grid.
PICTURE_STEPS = [step for step in test_picture.STEPS if step[0] in (
    "+ zooms in", "Left moves the picture left", "f fits", "Up moves the picture up", "colour key shift+b",
    "a wheel notch away from the user over the canvas: window 1.1 times larger",
    "two wheel notches towards the user: two steps of 0.9")]


def setUpModule():
    # A start that fails leaves nothing behind itself; once started, the display is stopped and $DISPLAY given
    # back after the module's tests, however they end.
    display = PrivateDisplay(SCREEN).start()
    unittest.addModuleCleanup(display.stop)


def help_rows():
    """The help screen's rows as the program holds them, printed by tests/x11/helprows.cpp: the world y of each
    baseline, with the world x and the text of the rows on it."""
    program = os.environ.get("KELVO_HELPROWS")
    if not program or not os.path.exists(program):
        raise RuntimeError(f"the helprows program {program!r} (KELVO_HELPROWS) is not built: build its target")
    # Through the program's launcher too: the Windows build's helprows runs under Wine.
    launcher = shlex.split(os.environ.get("KELVO_LAUNCHER", ""))
    result = subprocess.run([*launcher, program], capture_output=True, text=True, timeout=timeout(10))
    if result.returncode != 0:
        raise RuntimeError(f"helprows failed ({result.returncode}): {result.stderr.strip()}")
    rows = {}
    for line in result.stdout.splitlines():
        x, y, text = line.split("\t")
        rows.setdefault(float(y), []).append((float(x), text))
    if not rows:
        raise RuntimeError("helprows printed no row")
    return rows


def words(text):
    return re.findall(r"[A-Za-z]{3,}", text)


def ocr(image, ratio):
    """The text tesseract reads in an image enlarged to three times the size of ratio 1, where it reads the
    help screen of ratio 1 enlarged three times."""
    with tempfile.TemporaryDirectory() as folder:
        shot, big = os.path.join(folder, "shot.png"), os.path.join(folder, "big.png")
        image.save_png(shot)
        subprocess.run(["/usr/bin/convert", shot, "-scale", f"{300 / ratio:g}%", big], check=True,
                       timeout=timeout(60))
        return subprocess.run(["tesseract", big, "-"], capture_output=True, text=True, check=True,
                              timeout=timeout(120)).stdout


def check_help_rows(test, window, canvas, shoot=screenshot):
    """The help screen on the test's canvas (test.ratio its device pixel ratio; shoot(window) its window's
    screenshot) reads as well as at ratio 1 (the same enlargement of its glyphs), and each row's glyphs stand on
    its mapped baseline from its mapped column on, about r times as tall as at ratio 1."""
    def help_shown():
        image = canvas_of(shoot(window), canvas)
        return image if image.count(BLACK) > 1000 and help_row_shown(image, test.ratio) else None

    image = wait_until(help_shown, what="the help screen")
    rows = help_rows()
    wanted = [word for texts in rows.values() for _, text in texts for word in words(text)]
    read = set(words(ocr(image, test.ratio)))
    found = [word for word in wanted if word in read]
    if len(found) < 0.9 * len(wanted):
        path = save_artifact(image, f"{test.id()}-help")
        test.fail(f"read {len(found)} of {len(wanted)} words of the help screen; missed "
                  f"{sorted(set(wanted) - read)}; screenshot {path}")

    w, h = image.width, image.height
    m = Mapping(help_window(w, h), w, h, TieChoices())
    values = image.pixels()
    black = [[v == BLACK for v in values[y * w:(y + 1) * w]] for y in range(h)]
    for y, texts in rows.items():
        for x, text in texts:
            if not words(text):
                continue  # the arrows' strokes are too small to measure
            column, row = m.px(x), h - 1 - m.py(y)
            if row - device_pixels(16, test.ratio) < 0:
                continue  # cut off at the canvas's top
            # A glyph's lowest row is the one above the baseline's row: count the rows with glyph pixels
            # from there upwards, up to the first row without any.
            columns = range(column, min(w, column + device_pixels(8 * len(text), test.ratio)))
            height = 0
            while any(black[row - 1 - height][c] for c in columns):
                height += 1
            first = min((c for c in columns if any(black[r][c] for r in range(row - height, row))), default=None)
            test.assertIsNotNone(first, f"no glyph of {text!r} above pixel ({column}, {row})")
            test.assertLess(first - column, device_pixels(3, test.ratio), f"{text!r} starts at its column")
            # 8 points are 11 pixels at ratio 1, where capitals and brackets stand 7 to 10 rows high.
            test.assertGreaterEqual(height, device_pixels(7, test.ratio), f"the height of {text!r}")
            test.assertLessEqual(height, device_pixels(10, test.ratio), f"the height of {text!r}")


class RatioMixin:
    """Merges the case's X resources for the test and removes them after it, on the test's own display."""
    resources = None

    def setUp(self):
        if self.resources:
            subprocess.run(["xrdb", "-merge"], input=self.resources, text=True, check=True, timeout=timeout(10))
            self.addCleanup(subprocess.run, ["xrdb", "-remove"], check=True, timeout=timeout(10))
        super().setUp()


class HighDensityStart(X11TestCase):
    env, ratio = None, 1

    def test_canvas_size_and_help_screen(self):
        kelvo = self.start(cwd=source_dir(), env=self.env)
        window = kelvo.window()
        key(window, "h")
        canvas = find_canvas(window)
        _, _, w, h = canvas
        self.assertEqual((w, h), (device_pixels(640, self.ratio), device_pixels(480, self.ratio)))
        wait_for_canvas(self, window, canvas, picture(w, h, start_window(w, h), mark=mark_size(self.ratio)),
                        "the start picture")
        key(window, "h")
        check_help_rows(self, window, canvas)
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


class RatioChange(X11TestCase):
    """Two monitors side by side on the display, the right one at ratio 2 (QT_SCREEN_SCALE_FACTORS): moving the
    window across remakes the canvas at the other ratio, and the program refits and redraws as for a resize."""

    def setUp(self):
        super().setUp()
        half = "1280/339x2048/542"
        for name, at, output in (("L", "+0+0", "screen"), ("R", "+1280+0", "none")):
            subprocess.run(["xrandr", "--setmonitor", name, half + at, output], check=True, capture_output=True,
                           timeout=timeout(10))
            self.addCleanup(subprocess.run, ["xrandr", "--delmonitor", name], check=True, capture_output=True,
                            timeout=timeout(10))

    def wait_for_picture(self, window, view, ratio, before):
        """Waits until the window shows a canvas of another size than before with the picture under the view
        refitted to it, marks at the ratio's size; returns the canvas."""
        return wait_for_refit(self, lambda: screenshot(window), ratio,
                              lambda w, h: None if (w, h) == before[2:]
                              else picture(w, h, view.fit(w, h, 1), mark=mark_size(ratio)))

    def test_moving_to_a_screen_of_another_density(self):
        kelvo = self.start(cwd=source_dir(), env={"QT_SCREEN_SCALE_FACTORS": "L=1;R=2"})
        window = kelvo.window()
        key(window, "h")
        canvas = find_canvas(window)
        _, _, w, h = canvas
        self.assertLess(geometry(window)[0] + geometry(window)[2], 1280, "the window opens on the left monitor")
        view = start_window(w, h)
        wait_for_canvas(self, window, canvas, picture(w, h, view), "the picture at ratio 1")

        xdotool("windowmove", window, "1400", "100")
        moved = self.wait_for_picture(window, view, 2, canvas)
        view = view.fit(moved[2], moved[3], 1)
        # The window keeps its device pixels; the label above the canvas doubles its height in them.
        self.assertGreater(moved[1], canvas[1] * 2 - 2)

        xdotool("windowmove", window, "100", "100")
        self.wait_for_picture(window, view, 1, moved)
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


# The help screen at ratio 1 too: what the legibility check asks for there, the other ratios must give.
RATIO_1 = ("Ratio1", None, None, 1)


def ratio_cases(base, ratios=RATIOS, **extra):
    for name, env, resources, ratio in ratios:
        attributes = dict(env=env, resources=resources, ratio=ratio, **extra)
        yield f"{base.__name__}At{name}", type(f"{base.__name__}At{name}", (RatioMixin, base), attributes)


for _name, _case in [*ratio_cases(HighDensityStart, [RATIO_1, *RATIOS]),
                     *ratio_cases(test_picture.PictureTest, steps=PICTURE_STEPS),
                     *ratio_cases(test_pointer.PointerTest)]:
    globals()[_name] = _case
del _name, _case, HighDensityStart

if __name__ == "__main__":
    unittest.main(verbosity=2)
