#!/usr/bin/env python3
"""A dialog that another window has covered shows its picture again, unchanged, once uncovered: on the help
screen at start and on the picture, with another program's window over its label and most of its canvas."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (X11TestCase, find_windows, geometry, key, save_artifact, screenshot,  # noqa: E402
                       settled_screenshot, source_dir, timeout, wait_until)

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

    def assert_kept_after_cover(self, window, what):
        before = settled_screenshot(window)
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
        self.assert_kept_after_cover(window, "the help screen")
        key(window, "shift+h", "r", "minus")
        self.assert_kept_after_cover(window, "the picture")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
