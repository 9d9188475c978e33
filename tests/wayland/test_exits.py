#!/usr/bin/env python3
"""kelvo started and ended 200 times under the Wayland compositor, by turns with Ctrl+Q and with the close
request (the window's close button): every run must end with status 0 within a deadline of its own. An exit that
hangs (the window stays and the program never returns) fails the test at once, naming the run."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "x11"))
from kelvo_x11 import X11TestCase, close_window, key, source_dir  # noqa: E402

CYCLES = 200
# Seconds for one program to end once asked: a few hundred times what an exit takes.
EXIT_DEADLINE = 10

WAYS = [("Ctrl+Q", lambda window: key(window, "ctrl+q")), ("the close request", close_window)]


class ExitTest(X11TestCase):
    def test_every_exit_ends_with_status_0(self):
        for cycle in range(1, CYCLES + 1):
            name, end = WAYS[cycle % len(WAYS)]
            kelvo = self.start(cwd=source_dir())
            end(kelvo.window())
            try:
                status = kelvo.wait_exit(timeout_s=EXIT_DEADLINE)
            except TimeoutError as e:
                self.fail(f"run {cycle} of {CYCLES}: the program did not end after {name}: {e}")
            self.assertEqual(status, 0, f"run {cycle} of {CYCLES}, ended by {name}\n{kelvo.describe()}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
