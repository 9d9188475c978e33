#!/usr/bin/env python3
"""A dialog that another window has covered shows its picture again, unchanged, once uncovered: on the help
screen at start and on the picture, with another program's window over its label and most of its canvas. The
picture kept is the one the dialog must show then: the help screen with its help line, or the computed picture
under a blank label."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (X11TestCase, find_windows, geometry, key, save_artifact, screenshot,  # noqa: E402
                       screenshot_showing, source_dir, timeout, wait_until)
from kelvo_picture import (RED, canvas_of, dark, differences, find_canvas, help_row_shown,  # noqa: E402
                           label_of, picture, start_window)

COVER_TITLE = "kelvo-test-cover"


class UncoveredTest(X11TestCase):
    def cover(self, window):
        """Puts another program's window over the middle of this one, from its top edge down, and waits until it
        shows there; returns the covering program."""
        x, y, w, h = geometry(window)
        # xlogo draws black on white: nothing of the dialog looks like it.
        place = f"{w // 2}x{h * 3 // 4}+{x + w // 4}+{y}"
        cover = subprocess.Popen(["xlogo", "-title", COVER_TITLE, "-geometry", place], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(self.uncover, cover)
        wait_until(lambda: find_windows(name=f"^{COVER_TITLE}$"), what="the covering window")
        return cover

    def uncover(self, cover):
        if cover.poll() is None:
            cover.terminate()
            cover.wait(timeout(10))
        wait_until(lambda: not find_windows(name=f"^{COVER_TITLE}$"), what="the covering window to go")

    def assert_kept_after_cover(self, window, before, what):
        cover = self.cover(window)
        wait_until(lambda: screenshot(window).rgb != before.rgb, what=f"{what}: the dialog covered")
        self.uncover(cover)
        shown = [None]

        def restored():
            shown[0] = screenshot(window)
            return shown[0].rgb == before.rgb

        try:
            wait_until(restored, what=f"{what}: the picture back")
        except TimeoutError as e:
            name = f"uncovered-{what}".replace(" ", "-")
            self.fail(f"{e}; shown {save_artifact(shown[0], name)}, before {save_artifact(before, name + '-before')}")

    def test_an_uncovered_dialog_shows_its_picture_again(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window()
        canvas = find_canvas(window)
        _, _, w, h = canvas

        def help_screen(shot):
            return help_row_shown(canvas_of(shot, canvas)) and label_of(shot, canvas).count(dark)

        shown = screenshot_showing(window, help_screen, "the help screen and its help line")
        self.assert_kept_after_cover(window, shown, "the help screen")
        # H hides the help and blanks the label, r colours the box red, - zooms out.
        key(window, "shift+h", "r", "minus")
        raster = picture(w, h, start_window(w, h).zoom_out(w, h), RED)

        def red_picture(shot):
            return not label_of(shot, canvas).count(dark) and differences(raster, canvas_of(shot, canvas))[0] == 0

        shown = screenshot_showing(window, red_picture, "the red picture zoomed out")
        self.assert_kept_after_cover(window, shown, "the picture")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
