#!/usr/bin/env python3
"""kelvo's start and end on a real X display: where the dialog opens and what it shows first, the three ways
a user ends it, and the alarm when the interface description cannot be used."""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (X11TestCase, close_window, geometry, key, save_artifact, screen_size,  # noqa: E402
                       screenshot, screenshot_showing, source_dir, wait_until, window_name)
from kelvo_picture import dark  # noqa: E402

CANVAS_GREY = 0xC0C0C0
ALARM_TITLE = "Erro no arquivo kelvo.led!"


def painted_box(window):
    """A screenshot of a message box once it shows its light face with dark text on it: some of its pixels dark,
    fewer than a quarter (a window not yet painted is one flat colour, or shows what lay under it: the display's
    root pattern is half black)."""
    return screenshot_showing(window, lambda shot: 0 < shot.count(dark) < shot.width * shot.height // 4,
                              "the message box painted")


def inside(box, x, y):
    bx, by, bw, bh = box
    return bx <= x < bx + bw and by <= y < by + bh


class StartupTest(X11TestCase):
    def start_kelvo(self, cwd=None):
        return self.start(cwd=cwd or source_dir())

    def test_opens_centred_on_the_help_screen(self):
        kelvo = self.start_kelvo()
        window = kelvo.window()
        screen_w, screen_h = screen_size()
        self.assertEqual((screen_w, screen_h), (1280, 1024), "the test display")

        def grey_canvas():
            shot = screenshot(window)
            box = shot.region(CANVAS_GREY)
            # The first redraw has happened once a large grey area shows.
            return (shot, box) if box and box[2] * box[3] >= shot.width * shot.height // 4 else None

        shot, canvas = wait_until(grey_canvas, what="the grey canvas in the window")
        x, y, width, height = geometry(window)
        # Centring halves the free space; an odd remainder may round either way: 1 pixel of tolerance.
        self.assertLessEqual(abs(x - (screen_w - width) / 2), 1, f"window at x {x}, {width} wide")
        self.assertLessEqual(abs(y - (screen_h - height) / 2), 1, f"window at y {y}, {height} high")

        cx, cy, cw, ch = canvas
        grey = shot.crop(cx, cy, cw, ch).count(CANVAS_GREY)
        help_text = shot.crop(cx, cy, cw, ch).count(dark)
        label_text = sum(1 for py in range(shot.height) for px in range(shot.width)
                         if not inside(canvas, px, py) and dark(shot.pixel(px, py)))
        try:
            # Text on grey: the help screen's rows cover part of the canvas, the grey shows around them.
            self.assertGreater(grey, cw * ch // 2, "grey around the help text")
            self.assertGreater(help_text, 0, "help text on the canvas")
            # The label above or below the canvas shows the help line.
            self.assertGreater(label_text, 0, "label text outside the canvas")
        except AssertionError:
            print("screenshot:", save_artifact(shot, "startup-help-screen"), file=sys.stderr)
            raise

        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def test_each_way_to_end_gives_status_0(self):
        ways = {
            "ctrl+q": lambda window: key(window, "ctrl+q"),
            "ctrl+shift+q": lambda window: key(window, "ctrl+shift+q"),
            "close control": close_window,
        }
        for name, end in ways.items():
            with self.subTest(way=name):
                kelvo = self.start_kelvo()
                window = kelvo.window()
                end(window)
                self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def test_a_description_saved_with_a_byte_order_mark_opens_the_dialog(self):
        with open(os.path.join(source_dir(), "kelvo.led"), "rb") as f:
            good = f.read()
        folder = tempfile.mkdtemp(prefix="kelvo-bom-")
        self.addCleanup(shutil.rmtree, folder)
        with open(os.path.join(folder, "kelvo.led"), "wb") as f:
            f.write(b"\xef\xbb\xbf" + good)
        kelvo = self.start_kelvo(cwd=folder)
        window = kelvo.window()
        self.assertEqual(window_name(window), "kelvo", "the dialog, not the alarm")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def test_unusable_description_gives_the_alarm_and_status_1(self):
        with open(os.path.join(source_dir(), "kelvo.led"), encoding="utf-8") as f:
            good = f.read()
        # A name used but defined nowhere: the canvas's definition gets another name.
        undefined, renamed = re.subn(r"^(\s*)datascreen(\s*=)", r"\1datascreen_elsewhere\2", good, flags=re.M)
        self.assertEqual(renamed, 1, "kelvo.led should define datascreen once, as 'datascreen = ...'")
        # A description that is sound but has no element named datascreen.
        without_canvas = re.sub(r"\bdatascreen\b", "drawing", good)

        cases = {"no file": None, "name not defined": undefined, "no datascreen": without_canvas}
        alarms = {}
        for name, text in cases.items():
            with self.subTest(case=name):
                folder = tempfile.mkdtemp(prefix="kelvo-led-")
                self.addCleanup(shutil.rmtree, folder)
                if text is not None:
                    with open(os.path.join(folder, "kelvo.led"), "w", encoding="utf-8") as f:
                        f.write(text)
                kelvo = self.start_kelvo(cwd=folder)
                alarm = kelvo.window(name=f"^{re.escape(ALARM_TITLE)}$")
                others = [w for w in kelvo.windows() if w != alarm]
                self.assertEqual(others, [], "no dialog is shown besides the alarm")
                alarms[name] = painted_box(alarm)
                key(alarm, "Return")
                self.assertEqual(kelvo.wait_exit(), 1, kelvo.describe())

        # Each alarm shows the loader's own reason, so no two of them look alike.
        shots = [(name, shot.width, shot.height, shot.rgb) for name, shot in alarms.items()]
        for i, a in enumerate(shots):
            for b in shots[i + 1:]:
                self.assertNotEqual(a[1:], b[1:], f"the alarms for '{a[0]}' and '{b[0]}' look the same")


if __name__ == "__main__":
    unittest.main(verbosity=2)
