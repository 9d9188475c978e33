#!/usr/bin/env python3
"""Pointer interaction on a real X display, with button presses and motions through the X server: selection
and insertion drags print exactly the trace lines that the pixels' world points, snapped to hundredths, give;
the rubber band is the cyan XOR line between the snapped points while the button is held and leaves the canvas
bit for bit as it was when the drag ends; the label prompts at each step of an insertion; a middle drag carries
the picture with the pointer, the grabbed world point staying under it; drags begun with the right button, an
extra button or Ctrl and the middle button change nothing at all.

The label is checked by its look, not read: a label showing " " has no dark pixel, a prompt has some, and the
two prompts of an insertion look different."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (X11TestCase, key, key_down, key_up, move, press, release, save_artifact,  # noqa: E402
                       screenshot, source_dir, wait_until, xdotool)
from kelvo_picture import (CYAN, GRID, Mapping, Raster, canvas_of, dark, find_canvas, fitted_window,  # noqa: E402
                           label_of, mark_size, picture, pointer_world, snap, start_window, trace_line,
                           wait_for_canvas)

LEFT, MIDDLE, RIGHT, BACK = 1, 2, 3, 8


class PointerTest(X11TestCase):
    # The program's environment and the device pixel ratio it gives (tests/x11/test_high_density.py).
    env, ratio = None, 1

    def setUp(self):
        super().setUp()
        self.kelvo = self.start(cwd=source_dir(), env=self.env)
        self.window = self.kelvo.window()
        # A check that fails while a button is held must not leave it held on the display for later tests.
        self.held = set()
        self.addCleanup(lambda: [xdotool("mouseup", button) for button in self.held])
        # Off the help screen: the picture under the start window, and a blank label.
        key(self.window, "h")
        self.canvas = find_canvas(self.window)
        _, _, self.w, self.h = self.canvas
        self.view = start_window(self.w, self.h)
        shown = wait_for_canvas(self, self.window, self.canvas, self.picture(self.view),
                                "the start picture")
        self.assertEqual(self.label_look(shown), None, "a blank label off the help screen")

    # ---------------------------------------------------------------------------------------------- helpers

    def picture(self, view):
        return picture(self.w, self.h, view, mark=mark_size(self.ratio))

    def pixel(self, column, row):
        """A pixel of the cases, chosen on a canvas of 640 x 480, on this canvas: at ratio 1 itself, else the
        odd device pixel nearest to where the ratio takes it (a position that no whole device-independent
        pixel gives)."""
        if self.ratio == 1:
            return (column, row)
        return tuple(round(v * self.ratio) | 1 for v in (column, row))

    def press(self, pixel, button):
        press(self.window, *self.at(*pixel), button)
        self.held.add(button)

    def release(self, pixel, button):
        release(self.window, *self.at(*pixel), button)
        self.held.discard(button)

    def quit(self):
        key(self.window, "ctrl+q")
        self.assertEqual(self.kelvo.wait_exit(), 0, self.kelvo.describe())

    def at(self, column, row):
        """Window coordinates of a canvas pixel (column, device row from the top)."""
        return (self.canvas[0] + column, self.canvas[1] + row)

    def snapped(self, column, row):
        """The pointer's world point under the current view, snapped to the grid. Both ways of turning the
        pixel into a world point (the kit's inverse mapping and the pointer's own formula) must snap alike, or
        the pixel sits on a snapping tie and the case is badly chosen."""
        kit = Mapping(self.view, self.w, self.h).world(column, row)
        own = pointer_world(self.view, self.w, self.h, column, row)
        for v in kit:
            q = v / GRID
            self.assertGreater(abs(abs(q - int(q)) - 0.5), 1e-6, f"pixel {column, row} is on a snapping tie")
        point = (snap(kit[0]), snap(kit[1]))
        self.assertEqual(point, (snap(own[0]), snap(own[1])))
        return point

    def label_look(self, shot):
        """None for a blank label, else the label's pixels (to tell one text from another)."""
        label = label_of(shot, self.canvas)
        return label.rgb if label.count(dark) else None

    def wait_for_label(self, test, what):
        shots = []

        def looks_right():
            shots[:] = [screenshot(self.window)]
            return test(self.label_look(shots[0]))

        try:
            return wait_until(looks_right, 5, what)
        except TimeoutError:
            self.fail(f"the label does not show {what}; screenshot {save_artifact(shots[0], 'label')}")

    def new_lines(self, start, expected):
        """Waits for as many trace lines as expected, written since start, and compares them."""
        self.kelvo.wait_for_line(lambda line: len(self.kelvo.lines()) >= start + len(expected), start)
        self.assertEqual(self.kelvo.lines()[start:], expected, self.kelvo.describe())

    def band(self, before, first, last):
        """The canvas with the rubber band from the first to the last snapped point over it."""
        raster = Raster.from_image(before)
        raster.xor_line(Mapping(self.view, self.w, self.h), *first, *last, CYAN)
        return raster

    def drag_with_band(self, kind, start, via, end):
        """A left drag from start through via to end (canvas pixels): the band while the button is held at via,
        the canvas as before once it is released, and the two trace lines of the drag."""
        before = canvas_of(screenshot(self.window), self.canvas)
        first, middle, last = self.snapped(*start), self.snapped(*via), self.snapped(*end)
        lines = len(self.kelvo.lines())
        self.press(start, LEFT)
        self.new_lines(lines, [trace_line(kind, "first", *first)])
        move(self.window, *self.at(*via))
        wait_for_canvas(self, self.window, self.canvas,
                               self.band(before, first, middle), f"{kind}: the band to {middle}")
        self.release(end, LEFT)
        self.new_lines(lines, [trace_line(kind, "first", *first), trace_line(kind, "last", *last)])
        wait_for_canvas(self, self.window, self.canvas, Raster.from_image(before),
                        f"{kind}: the canvas as before the drag")

    # ------------------------------------------------------------------------------------------------ cases

    def test_selection_and_insertion_drags(self):
        h = self.h
        # A plain left drag selects; the release lies away from the last motion.
        self.drag_with_band("Selection", self.pixel(100, 100), self.pixel(260, 180), self.pixel(300, 400))

        # Ins prompts for the first point, the press for the second, the release blanks the label.
        key(self.window, "Insert")
        first_prompt = self.wait_for_label(lambda look: look, "the first prompt")
        start, via, end = self.pixel(223, 180), self.pixel(420, 300), (self.pixel(500, 0)[0], h + 25)
        first, middle, last = self.snapped(*start), self.snapped(*via), self.snapped(*end)
        before = canvas_of(screenshot(self.window), self.canvas)
        lines = len(self.kelvo.lines())
        self.press(start, LEFT)
        self.new_lines(lines, [trace_line("Insertion", "first", *first)])
        second_prompt = self.wait_for_label(lambda look: look and look != first_prompt, "the second prompt")
        self.assertNotEqual(second_prompt, first_prompt)
        move(self.window, *self.at(*via))
        wait_for_canvas(self, self.window, self.canvas, self.band(before, first, middle),
                        f"Insertion: the band to {middle}")
        # Released below the canvas: the pointer stays captured, and the point lies below the window.
        move(self.window, *self.at(*end))
        self.release(end, LEFT)
        self.assertLess(last[1], self.view.ymin)
        self.new_lines(lines, [trace_line("Insertion", "first", *first), trace_line("Insertion", "last", *last)])
        wait_for_canvas(self, self.window, self.canvas, Raster.from_image(before),
                        "Insertion: the canvas as before the drag")
        self.wait_for_label(lambda look: look is None, "the blank label after the insertion")

        # After the insertion the mode is selection again.
        self.drag_with_band("Selection", self.pixel(600, 20), self.pixel(590, 470), self.pixel(10, 240))
        self.quit()

    def test_middle_drag_carries_the_picture(self):
        key(self.window, "Insert")
        self.wait_for_label(lambda look: look, "the first prompt")
        lines = len(self.kelvo.lines())
        grab, via, end = self.pixel(320, 240), self.pixel(290, 275), self.pixel(410, 190)
        m = Mapping(self.view, self.w, self.h)
        grabbed = m.world(*grab)

        def carried_to(pixel):
            # The window that shows the grabbed world point at this pixel, at the same scale.
            here = m.world(*pixel)
            return self.view.shifted(grabbed[0] - here[0], grabbed[1] - here[1])

        self.press(grab, MIDDLE)
        # The pan abandons the insertion: the prompt goes at the press.
        self.wait_for_label(lambda look: look is None, "the blank label at the middle press")
        move(self.window, *self.at(*via))
        wait_for_canvas(self, self.window, self.canvas, self.picture(carried_to(via)),
                        f"the picture carried from {grab} to {via}, button held")
        move(self.window, *self.at(*end))
        self.release(end, MIDDLE)
        self.view = carried_to(end)
        wait_for_canvas(self, self.window, self.canvas, self.picture(self.view),
                        f"the picture carried from {grab} to {end}, button released")
        self.assertEqual(self.kelvo.lines()[lines:], [], "a pan writes no trace line")

        # The abandoned insertion left the selection mode: a click selects, under the panned window, and
        # draws nothing.
        click_at = self.pixel(50, 60)
        point = self.snapped(*click_at)
        self.press(click_at, LEFT)
        self.release(click_at, LEFT)
        self.new_lines(lines, [trace_line("Selection", "first", *point), trace_line("Selection", "last", *point)])
        wait_for_canvas(self, self.window, self.canvas, self.picture(self.view), "the click drew nothing")
        self.wait_for_label(lambda look: look is None, "the blank label after the click")
        self.quit()

    def test_ignored_drags_change_nothing(self):
        """Over the fitted picture, after a selection has stored a first point for the band: right, button-8 and
        Ctrl+middle drags draw nothing, print nothing and end nothing. Ins, which changes only the label, shows
        that the motions have been handled while the button is held; a click after the release prints the two
        lines of an insertion (so the mode stayed) and blanks the label, and the screen is then as before."""
        key(self.window, "f")
        self.view = fitted_window(self.w, self.h)
        wait_for_canvas(self, self.window, self.canvas, self.picture(self.view), "the fitted picture")
        self.drag_with_band("Selection", self.pixel(150, 120), self.pixel(330, 260), self.pixel(420, 330))
        before = screenshot(self.window)
        for button, modifier in ((RIGHT, None), (BACK, None), (MIDDLE, "ctrl")):
            what = f"the {'ctrl+' if modifier else ''}button {button} drag"
            lines = len(self.kelvo.lines())
            if modifier:
                key_down(self.window, modifier)
            self.press(self.pixel(200, 150), button)
            if modifier:
                key_up(self.window, modifier)
            move(self.window, *self.at(*self.pixel(260, 190)))
            move(self.window, *self.at(*self.pixel(480, 60)))
            key(self.window, "Insert")
            self.wait_for_label(lambda look: look, f"the first prompt during {what}")
            wait_for_canvas(self, self.window, self.canvas, Raster.from_image(canvas_of(before, self.canvas)),
                            f"{what}: the canvas unchanged while the button is held")
            move(self.window, *self.at(*self.pixel(90, 300)))
            self.release(self.pixel(90, 300), button)
            click_at = self.pixel(40, 40)
            point = self.snapped(*click_at)
            self.press(click_at, LEFT)
            self.release(click_at, LEFT)
            self.new_lines(lines, [trace_line("Insertion", "first", *point), trace_line("Insertion", "last", *point)])
            self.wait_for_label(lambda look: look is None, f"the blank label after {what}")
            shots = []

            def as_before():
                shots[:] = [screenshot(self.window)]
                return shots[0].rgb == before.rgb

            try:
                wait_until(as_before, 5, f"the screen as before {what}")
            except TimeoutError:
                self.fail(f"the screen differs after {what}; screenshot {save_artifact(shots[0], 'ignored-drag')}")
        self.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
