#!/usr/bin/env python3
"""Real key presses on the X display reach the kit as the system's key codes.

The key probe (keyprobe, a dialog with one canvas whose key handler prints each code on a line of its own and
ends on Ctrl+Q) is driven with xdotool; every expected code is worked out from the numbering's rules: a
printable key gives its character after Shift and Caps Lock, the other keys their fixed codes, and one
modifier offset at most is added (Ctrl before Alt before Sys before Shift; Shift only for the keys whose
shifted state types no character of its own; Ctrl, Alt and Sys to the unshifted character of a main key on
the US layout).
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import X11TestCase, key, set_caps_lock  # noqa: E402

SHIFT, CTRL, ALT, SYS = 256, 512, 768, 1024
K_CR, K_TAB = 13, 9
K_LEFT, K_INS, K_PAUSE, K_ESC, K_F1, K_PRINT = 132, 138, 140, 141, 143, 155
K_cQ = CTRL + ord("Q")

# (xdotool key, Caps Lock on, expected code)
CASES = [
    ("r", False, ord("r")),
    ("shift+r", False, ord("R")),
    ("r", True, ord("R")),  # Caps Lock reverses Shift on letters
    ("shift+r", True, ord("r")),
    ("plus", False, ord("+")),  # typed with Shift on a US layout: the character counts, no offset
    ("minus", False, ord("-")),
    ("KP_Add", False, ord("+")),
    ("KP_Subtract", False, ord("-")),
    ("shift+KP_Add", False, SHIFT + ord("+")),  # keypad operators take the Shift offset
    # With Ctrl, Alt or Sys a main key gives its unshifted character on the US layout, whatever Shift does;
    # the keypad's keys are not paired.
    ("ctrl+plus", False, CTRL + ord("=")),
    ("ctrl+shift+equal", False, CTRL + ord("=")),
    ("ctrl+shift+1", False, CTRL + ord("1")),
    ("alt+shift+1", False, ALT + ord("1")),
    ("super+shift+slash", False, SYS + ord("/")),
    ("ctrl+KP_Add", False, CTRL + ord("+")),
    ("ctrl+KP_Multiply", False, CTRL + ord("*")),
    # X11 gives Print Screen with Alt as Sys_Req and Pause with Ctrl as Break.
    ("alt+Print", False, ALT + K_PRINT),
    ("ctrl+Pause", False, CTRL + K_PAUSE),
    ("Pause", False, K_PAUSE),
    ("Insert", False, K_INS),
    ("Left", False, K_LEFT),
    ("shift+Left", False, SHIFT + K_LEFT),
    ("ctrl+Left", False, CTRL + K_LEFT),
    ("Escape", False, K_ESC),
    ("Return", False, K_CR),
    ("Tab", False, K_TAB),
    ("shift+Tab", False, SHIFT + K_TAB),
    ("F1", False, K_F1),
]

# The keypad's: Qt's Wayland platform tells them by their key symbol alone.
KEYPAD_CASES = [case for case in CASES if "KP_" in case[0]]

# Pressed after each case, its code closes that case's output.
MARKER_KEY, MARKER_CODE = "F12", 154

# Ctrl wins over every other modifier: all three quit the probe.
QUIT_KEYS = ["ctrl+q", "ctrl+shift+q", "ctrl+alt+q"]


def probe_binary():
    return os.environ.get("KELVO_KEYPROBE", "")


class KeyCodeTest(X11TestCase):
    def start_probe(self):
        binary = probe_binary()
        if not binary:
            self.fail("the keyprobe target was not built (KELVO_KEYPROBE is empty)")
        return self.start(binary)

    def codes_of(self, probe, window, keys):
        """The codes that one key press prints: what comes before the marker key pressed after it."""
        start = len(probe.lines())
        key(window, keys, MARKER_KEY)
        end, _ = probe.wait_for_line(str(MARKER_CODE), start)
        return [int(line) if line.strip().isdigit() else line for line in probe.lines()[start:end]]

    def check_codes(self, cases):
        probe = self.start_probe()
        window = probe.window()
        for keys, caps, expected in cases:
            with self.subTest(keys=keys, caps_lock=caps):
                set_caps_lock(caps)
                self.assertEqual(self.codes_of(probe, window, keys), [expected], probe.describe())
        set_caps_lock(False)
        key(window, "ctrl+q")
        self.assertEqual(probe.wait_exit(), 0)

    def test_key_codes(self):
        self.check_codes([case for case in CASES if case not in KEYPAD_CASES])

    def test_keypad_key_codes(self):
        self.check_codes(KEYPAD_CASES)

    def test_every_ctrl_q_quits(self):
        for keys in QUIT_KEYS:
            with self.subTest(keys=keys):
                probe = self.start_probe()
                window = probe.window()
                key(window, keys)
                self.assertEqual(probe.wait_exit(), 0, probe.describe())
                self.assertEqual([line.strip() for line in probe.lines()], [str(K_cQ)])


if __name__ == "__main__":
    unittest.main(verbosity=2)
