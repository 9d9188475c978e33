#!/usr/bin/env python3
"""The demonstration picture under the key table and the wheel, on a real X display with real key presses and
wheel turns: after each step the canvas must show, pixel for pixel, the picture drawn under the world window
that the controller's arithmetic gives for that step, with the box in the colour of the key's row.

A key that must do nothing is followed by one that does something visible: once the second one's effect shows,
the first one has been handled, and the picture proves it changed nothing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (InputNotSupported, X11TestCase, key, set_caps_lock, source_dir, wait_until,  # noqa: E402
                       wheel, window_name)
from kelvo_picture import (BLACK, BLUE, GREEN, RED, WHITE, Window, find_canvas, fitted_window,  # noqa: E402
                           mark_size, picture, start_window, wait_for_canvas)

INFO_TITLE = "  Informacoes do Projeto  "

# The colour keys: the lower-case letter gives the bright colour, Shift the dark one; w and k have no dark form.
COLORS = [
    ("r", 0xFF0000), ("shift+r", 0x800000), ("g", 0x00FF00), ("shift+g", 0x008000), ("b", 0x0000FF),
    ("shift+b", 0x000080), ("c", 0x00FFFF), ("shift+c", 0x008080), ("m", 0xFF00FF), ("shift+m", 0x800080),
    ("y", 0xFFFF00), ("shift+y", 0x808000), ("w", WHITE), ("k", BLACK),
]


def same(window, w, h):
    return window


def fit(window, w, h):
    return fitted_window(w, h)


def wheel_notches(*events):
    """The window after wheel events of one notch each (+1 away from the user, -1 towards)."""
    def change(window, w, h):
        for notches in events:
            window = window.wheel(w, h, notches)
        return window
    return change


# (what, input, the window's change, the box's colour or None for unchanged). The input is a list of xdotool key
# names, or a function of the test and the program that does something else.
STEPS = [
    ("+ zooms in", ["plus"], Window.zoom_in, None),
    ("+ on the keypad zooms in", ["KP_Add"], Window.zoom_in, None),
    ("- zooms out", ["minus"], Window.zoom_out, None),
    ("- on the keypad zooms out", ["KP_Subtract"], Window.zoom_out, None),
    ("Left moves the picture left", ["Left"], Window.left, None),
    ("arrows with Shift or Ctrl do nothing", ["shift+Left", "ctrl+Right", "shift+Up", "ctrl+Down", "r"], same, RED),
    ("F does not fit", ["F", "g"], same, GREEN),
    ("f fits", ["f"], fit, None),
    ("Right moves the picture right", ["Right"], Window.right, None),
    ("Up moves the picture up", ["Up"], Window.up, None),
    ("Down moves the picture down", ["Down"], Window.down, None),
    ("W does nothing", ["W", "Left"], Window.left, None),
    ("K does nothing", ["K", "Right"], Window.right, None),
    ("Ctrl with + and Shift with the keypad's + do nothing", ["ctrl+plus", "shift+KP_Add", "b"], same, BLUE),
    *[(f"colour key {name}", [name], same, color) for name, color in COLORS],
    ("with Caps Lock the r key alone gives dark red", lambda t, w: t.caps_lock_keys(w, ["r"]), same, 0x800000),
    ("with Caps Lock Shift+r gives bright red", lambda t, w: t.caps_lock_keys(w, ["shift+r"]), same, RED),
    ("a wheel notch away from the user over the canvas: window 1.1 times larger",
     lambda t, w: t.turn_wheel_over_canvas(w, 1), wheel_notches(1), None),
    ("two wheel notches towards the user: two steps of 0.9",
     lambda t, w: t.turn_wheel_over_canvas(w, -2), wheel_notches(-1, -1), None),
    ("Alt with a wheel notch away from the user zooms as without it",
     lambda t, w: t.turn_wheel_over_canvas(w, 1, hold="alt"), wheel_notches(1), None),
    ("Alt with two wheel notches towards the user", lambda t, w: t.turn_wheel_over_canvas(w, -2, hold="alt"),
     wheel_notches(-1, -1), None),
    ("a sideways tilt does nothing, with Alt or without", lambda t, w: t.tilt_over_canvas(w, ["g"]), same, GREEN),
    ("f after the wheel fits the same window", ["f"], fit, None),
    ("a wheel turn over the label does nothing", lambda t, w: t.turn_wheel_over_label(w, ["y"]), same, 0xFFFF00),
    ("Ctrl+I shows the information box; after it the program goes on", lambda t, w: t.information_box(w, "minus"),
     Window.zoom_out, None),
]


class PictureTest(X11TestCase):
    # The program's environment, the device pixel ratio it gives and the steps taken
    # (tests/x11/test_high_density.py).
    env, ratio, steps = None, 1, STEPS

    def caps_lock_keys(self, window, keys):
        set_caps_lock(True)
        try:
            key(window, *keys)
        finally:
            set_caps_lock(False)

    def turn_wheel_over_canvas(self, window, notches, hold=None):
        x, y, w, h = self.canvas
        wheel(window, x + w // 3, y + h // 2, notches, hold=hold)

    def tilt_over_canvas(self, window, then):
        x, y, w, h = self.canvas
        for hold in (None, "alt"):
            for notches in (1, -1):
                wheel(window, x + w // 3, y + h // 2, notches, hold=hold, sideways=True)
        key(window, *then)

    def turn_wheel_over_label(self, window, then):
        x, y, w, h = self.canvas
        self.assertGreater(y, 2, "the label stands above the canvas")
        wheel(window, w // 2, y // 2, 1)
        wheel(window, w // 2, y // 2, -2)
        key(window, *then)

    def information_box(self, window, then):
        key(window, "ctrl+i")
        box = wait_until(lambda: [b for b in self.kelvo.windows() if b != window], what="the information box")[0]
        self.assertEqual(window_name(box), INFO_TITLE)
        key(box, "Return")
        wait_until(lambda: self.kelvo.windows() == [window], what="the information box to go")
        key(window, then)

    def test_key_table_and_wheel(self):
        self.kelvo = self.start(cwd=source_dir(), env=self.env)
        window = self.kelvo.window()
        # The program opens on the help screen; h shows the picture under the start window, in white.
        key(window, "h")
        self.canvas = find_canvas(window)
        _, _, w, h = self.canvas
        view, color = start_window(w, h), WHITE
        previous = picture(w, h, view, color, mark_size(self.ratio)).rgb
        wait_for_canvas(self, window, self.canvas, picture(w, h, view, color, mark_size(self.ratio)), f"the start picture; window {view}")

        for what, action, change, new_color in self.steps:
            step_view = change(view, w, h)
            step_color = new_color if new_color is not None else color
            expected = picture(w, h, step_view, step_color, mark_size(self.ratio))
            # A step must change the picture, or the wait below would prove nothing.
            self.assertNotEqual(previous, expected.rgb, f"the case '{what}' changes nothing visible")
            try:
                if callable(action):
                    action(self, window)
                else:
                    key(window, *action)
            except InputNotSupported as e:
                # The input that cannot be given was not sent (the tilts' step has sent its plain tilts, which
                # change nothing): the next step starts from the picture as it is.
                print(f"step left out: {what}: {e}", file=sys.stderr)
                continue
            view, color, previous = step_view, step_color, expected.rgb
            wait_for_canvas(self, window, self.canvas, expected, f"{what}; window {view}, box {color:06X}")

        key(window, "ctrl+q")
        self.assertEqual(self.kelvo.wait_exit(), 0, self.kelvo.describe())


if __name__ == "__main__":
    unittest.main(verbosity=2)
