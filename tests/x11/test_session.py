#!/usr/bin/env python3
"""A whole session of the built program on a real X display: start, the key commands, insertion, selection and
pan drags, the wheel, the help screen, the information box, both hardcopies, resizes, then a seeded storm of
random keys, buttons, motions and wheel turns, and Ctrl+Q: exit status 0. Run on the sanitized program
(scripts/test-sanitizers.sh), LeakSanitizer checks the whole run at its exit: a leak or any other sanitizer
report fails the test. KELVO_STORM_SEED replaces the storm's seed."""

import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (MOTION_PAUSE, X11TestCase, drag, focus, key, screenshot, source_dir, wait_until,  # noqa: E402
                       wheel, xdotool)
from sanitizers import sanitizer_report  # noqa: E402

CANVAS_GREY = 0xC0C0C0
INFO_TITLE = "Informacoes do Projeto"
STORM_ACTIONS = 600
STORM_BUTTONS = [1, 2, 3, 8, 9]

# Keys of the storm: commands and keys without a command, alone and with modifiers. Left out: Ctrl with Q (it
# would end the storm), I (its box would take the keys) and P (a print job each time), and the lock keys,
# whose state would outlast the test on the shared display.
STORM_KEYS = ["plus", "minus", "KP_Add", "KP_Subtract", "f", "F", "h", "H", "r", "R", "g", "G", "b", "B", "c", "C",
              "m", "M", "y", "Y", "w", "W", "k", "K", "Left", "Right", "Up", "Down", "Insert", "Delete", "Home",
              "End", "Prior", "Next", "Escape", "Return", "Tab", "BackSpace", "space", "F1", "F5", "F12", "a", "z",
              "1", "equal", "shift+Left", "ctrl+Up", "alt+f", "super+a", "ctrl+c", "ctrl+shift+c", "ctrl+f",
              "shift+KP_Add", "ctrl+plus", "alt+F4", "Menu", "Pause", "Print", "KP_Begin"]


def print_jobs(page_log):
    """How many of the program's print jobs the scheduler's page log lists (0 without a scheduler)."""
    if not page_log or not os.path.exists(page_log):
        return 0
    with open(page_log, encoding="utf-8", errors="replace") as log:
        return sum(1 for line in log if line.rstrip().endswith("kelvo.prn"))


def canvas_area(window):
    """(x, y, width, height) of the canvas in the window: the area its grey fills."""
    def measure():
        shot = screenshot(window)
        area = shot.region(CANVAS_GREY)
        return area if area and area[2] * area[3] >= shot.width * shot.height // 4 else None

    return wait_until(measure, timeout_s=30, what="the grey canvas")


def storm(window, area, seed, actions):
    """Random keys, presses and releases of every button, motions in and far outside the canvas and wheel turns,
    as real input, in a few long xdotool commands."""
    rng = random.Random(seed)
    x0, y0, width, height = area
    steps = []
    for _ in range(actions):
        commands = []
        r = rng.random()
        if r < 0.35:
            commands += ["key", "--clearmodifiers", rng.choice(STORM_KEYS)]
        elif r < 0.75:
            if rng.random() < 0.7:
                commands += ["mousemove", "--window", window, x0 + rng.randrange(width), y0 + rng.randrange(height)]
            else:
                # Anywhere on the screen, which is as far outside as a pointer goes.
                commands += ["mousemove", rng.randrange(1280), rng.randrange(1024)]
        elif r < 0.85:
            commands += ["mousedown" if rng.random() < 0.5 else "mouseup", rng.choice(STORM_BUTTONS + [1, 1, 2])]
        else:
            commands += ["click", "--repeat", rng.choice([1, 1, 2, 5, 20]), "--delay", 1, rng.choice([4, 5, 6, 7])]
        # Now and then a pause, so that some of the motions reach the program one by one instead of merged.
        if rng.random() < 0.1:
            commands += MOTION_PAUSE
        steps.append(commands)
    batch = 100
    for i in range(0, len(steps), batch):
        focus(window)
        xdotool(*[word for action in steps[i:i + batch] for word in action])


def release_storm_buttons():
    """Releases every button the storm may have left pressed: the display is shared with the tests after this."""
    xdotool(*[word for button in STORM_BUTTONS for word in ("mouseup", button)], check=False)


class SessionTest(X11TestCase):
    def test_whole_session_then_a_storm_ends_with_status_0(self):
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window(timeout_s=30)
        x, y, width, height = canvas_area(window)
        cx, cy = x + width // 2, y + height // 2

        key(window, "plus", "minus", "f", "Left", "Right", "Up", "Down", "r", "shift+g", "w", "H", "h", "H")
        key(window, "Insert")
        drag(window, [(cx - 40, cy - 30), (cx, cy), (cx + 40, cy + 20)])
        kelvo.wait_for_line(lambda line: line.startswith("Insertion: last mouse position:"), timeout_s=30)
        drag(window, [(cx + 30, cy + 30), (cx - 20, cy), (cx - 60, cy - 40)])
        kelvo.wait_for_line(lambda line: line.startswith("Selection: last mouse position:"), timeout_s=30)
        drag(window, [(cx, cy), (cx + 30, cy + 10), (cx + 60, cy + 20)], button=2)
        wheel(window, cx, cy, 2)
        wheel(window, cx, cy, -3)
        page_log = os.environ.get("KELVO_PAGE_LOG")
        jobs_before = print_jobs(page_log)
        key(window, "ctrl+c", "ctrl+p")
        if page_log:
            # The print scheduler of scripts/test-env.sh is there: the print path has run once the job is logged.
            wait_until(lambda: print_jobs(page_log) > jobs_before, timeout_s=30,
                       what="the print job in the scheduler's page log")
        key(window, "ctrl+i")
        box = kelvo.window(name=INFO_TITLE, timeout_s=30)
        key(box, "Return")
        wait_until(lambda: not kelvo.windows(name=INFO_TITLE), timeout_s=30, what="the information box to close")
        for w, h in ((200, 150), (1, 1), (1600, 1200), (700, 500)):
            xdotool("windowsize", window, w, h)

        seed = int(os.environ.get("KELVO_STORM_SEED", "20260611"))
        print(f"storm: seed {seed}, {STORM_ACTIONS} actions (KELVO_STORM_SEED={seed} replays it)", file=sys.stderr)
        self.addCleanup(release_storm_buttons)
        storm(window, (x, y, width, height), seed, STORM_ACTIONS)
        self.assertTrue(kelvo.running(), kelvo.describe())

        key(window, "ctrl+q")
        status = kelvo.wait_exit(timeout_s=60)
        report = sanitizer_report(kelvo.stderr_lines())
        self.assertEqual(report, "", "sanitizer report")
        self.assertEqual(status, 0, kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
