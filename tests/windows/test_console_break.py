#!/usr/bin/env python3
"""Ctrl+C in kelvo.exe's console under Wine (which turns SIGINT to the program into the console's Ctrl+C event):
the dialog closes as after its close control, the trace written so far is all there, and the program ends with
status 0; over the alarm of a broken description, the alarm closes as when it is dismissed, and the program ends
with its status 1. (Wine's own answer to a console break, without a handler, is to end the process at once with
status 0.)"""

import os
import re
import shutil
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
from kelvo_picture import find_canvas  # noqa: E402
from kelvo_x11 import X11TestCase, drag, find_windows, key, source_dir, wait_until  # noqa: E402
from test_broken_descriptions import ALARM_TITLE  # noqa: E402


class ConsoleBreakTest(X11TestCase):
    def test_ctrl_c_closes_the_dialog(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window(name="^kelvo$")
        key(window, "h", "Insert")
        x, y, _, _ = find_canvas(window)
        drag(window, [(x + 20, y + 20), (x + 60, y + 50)])
        wait_until(lambda: any("last mouse position" in line for line in kelvo.lines()), what="the drag's trace")
        traced = kelvo.lines()

        os.kill(kelvo.pid, signal.SIGINT)
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())
        self.assertEqual(kelvo.lines()[:len(traced)], traced)
        self.assertEqual(find_windows(name="^kelvo$"), [])

    def test_ctrl_c_over_the_alarm_dismisses_it(self):
        folder = tempfile.mkdtemp(prefix="kelvo-console-")
        self.addCleanup(shutil.rmtree, folder)
        with open(os.path.join(folder, "kelvo.led"), "w") as f:
            f.write("main = DIALOG(\n")
        kelvo = self.start(cwd=folder)
        kelvo.window(name=f"^{re.escape(ALARM_TITLE)}$", timeout_s=30)
        os.kill(kelvo.pid, signal.SIGINT)
        self.assertEqual(kelvo.wait_exit(), 1, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
