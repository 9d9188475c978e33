#!/usr/bin/env python3
"""A middle-drag pan whose mouse capture Windows cancels (WM_CANCELMODE, posted by postcancelmode as a system
dialog or Alt+Tab would cause it) ends where the user last saw it: the button released outside the dialog,
which the program never hears of, and the pointer back over the canvas with no button held carry the picture
no further, and a click there selects under the window the pan left."""

import os
import shlex
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
import test_pointer  # noqa: E402
from kelvo_x11 import move, timeout, xdotool  # noqa: E402
from kelvo_picture import Mapping, trace_line, wait_for_canvas  # noqa: E402


def cancel_mode():
    command = [*shlex.split(os.environ.get("KELVO_LAUNCHER", "")), os.environ["KELVO_CANCELMODE"]]
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout(30))


class CancelledPanTest(test_pointer.PointerTest):
    def test_a_cancelled_pan_stays_where_it_was(self):
        lines = len(self.kelvo.lines())
        grab, via, back = self.pixel(320, 240), self.pixel(290, 275), self.pixel(410, 190)
        m = Mapping(self.view, self.w, self.h)
        grabbed = m.world(*grab)
        here = m.world(*via)
        carried = self.view.shifted(grabbed[0] - here[0], grabbed[1] - here[1])

        self.press(grab, test_pointer.MIDDLE)
        move(self.window, *self.at(*via))
        wait_for_canvas(self, self.window, self.canvas, self.picture(carried), f"the pan from {grab} to {via}")
        result = cancel_mode()
        self.assertEqual(result.returncode, 0, result.stderr)
        # Released outside the dialog (the screen's top left corner), then back over the canvas, no button held.
        xdotool("mousemove", 2, 2, "mouseup", test_pointer.MIDDLE)
        self.held.discard(test_pointer.MIDDLE)
        move(self.window, *self.at(*back))
        self.view = carried
        point = self.snapped(*back)
        self.press(back, test_pointer.LEFT)
        self.release(back, test_pointer.LEFT)
        self.new_lines(lines, [trace_line("Selection", "first", *point), trace_line("Selection", "last", *point)])
        wait_for_canvas(self, self.window, self.canvas, self.picture(carried), "the picture where the pan was cut")
        self.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
