#!/usr/bin/env python3
"""The help screen on a real X display: the program opens on it, H and h toggle it, and zoom keys, colour keys,
a middle click and a resize of the window end it, with the label's help line kept or blanked as each of them
does; its rows stand where the help window (0..16 x 0..16 fitted to the canvas with the margin factor) maps
their world points, at two canvas proportions.

A row is text drawn base-left at its world point: black glyph pixels stand just above the mapped baseline, from
the mapped x on. Glyph shapes and widths are the font's, so the checks look for glyph pixels in a small box at
each row's start, for a row's opening capital ending on the row just above the baseline, and for none where no
row reaches: left of the rows' common left end, in the wide empty bands between row groups, and in the gap
before the descriptions' column."""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import (X11TestCase, click, geometry, key, resize, save_artifact, screenshot,  # noqa: E402
                       source_dir, wait_until)
from kelvo_picture import (BLACK, GREY, Mapping, TieChoices, canvas_of, dark, differences,  # noqa: E402
                           find_canvas, help_window, label_of, picture, start_window, wait_for_canvas)

# World points of the help rows: key names at x 0, their descriptions at x 6.
KEY_ROWS = [17, 16, 15.5, 15, 11.5, 9, 8.5, 8, 7.5, 7, 6.5, 6, 5.5, 5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.7, 0.5, 0.1, 0]
DESCRIPTION_ROWS = [16, 15.5, 15, 11.5, 9, 8.5, 8, 7.5, 7, 6.5, 6, 5.5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0]
# Key rows opening with a capital, whose lowest pixels stand on the baseline.
CAPITAL_ROWS = [16, 15.5, 15, 11.5, 9, 8.5, 8, 7.5, 7, 6.5, 6, 5.5, 4, 3.5, 3]
LONG_KEY_ROWS = [17, 5]  # key-column rows that run past the descriptions' column
EMPTY_BANDS = [(9, 11.5), (11.5, 15)]  # no row between these two baselines

# Glyph extent around a baseline in pixels, bounds for a Courier face of 8 points at the screen's resolution
# (about 11 pixels high): a glyph's pixels stand at most ABOVE rows over the baseline and reach at most BELOW
# rows under it. START is how many columns from a row's left end its first glyph is looked for.
ABOVE, BELOW, START = 12, 4, 7
# Where a row's glyphs are looked for: the rows just above the baseline, up to a capital's height.
GLYPH_ROWS = 8


class HelpTest(X11TestCase):
    def help_problems(self, shot, canvas):
        """What keeps the canvas from showing the help rows where the help window puts them (empty if nothing)."""
        image = canvas_of(shot, canvas)
        w, h = image.width, image.height
        m = Mapping(help_window(w, h), w, h, TieChoices())
        values = image.pixels()
        black = [[v == BLACK for v in values[y * w:(y + 1) * w]] for y in range(h)]

        def row_of(y):
            return h - 1 - m.py(y)

        def any_black(columns, rows):
            return any(black[y][x] for y in rows if 0 <= y < h for x in columns if 0 <= x < w)

        problems = []
        for x, ys in ((0, KEY_ROWS), (6, DESCRIPTION_ROWS)):
            for y in ys:
                column, row = m.px(x), row_of(y)
                if row - GLYPH_ROWS < 0 or row > h:
                    continue  # above the canvas's top: its glyphs are cut off
                if not any_black(range(column, column + START), range(row - GLYPH_ROWS, row)):
                    problems.append(f"no glyph of the row at ({x}, {y}) above pixel ({column}, {row})")
        for y in CAPITAL_ROWS:
            column, row = m.px(0), row_of(y)
            if row - ABOVE < 0:
                continue
            columns = range(column, column + START)
            bottom = max((r for r in range(row - ABOVE, row + BELOW + 1) if any_black(columns, [r])), default=None)
            # On a rounding tie the program may take the upper pixel, one row higher.
            v = m.sy * y + m.ty
            baselines = {row - 1, row - 2} if v - math.floor(v) == 0.5 else {row - 1}
            if bottom not in baselines:
                problems.append(f"the capital of the row at (0, {y}) ends on row {bottom}, not {sorted(baselines)}")
        left = m.px(0)
        if any_black(range(0, left), range(h)):
            problems.append(f"glyph pixels left of column {left}, where the rows start")
        for low, high in EMPTY_BANDS:
            rows = range(row_of(high) + BELOW + 1, row_of(low) - ABOVE)
            self.assertGreater(len(rows), 0, "an empty band")
            if any_black(range(w), rows):
                problems.append(f"glyph pixels between the rows at y {low} and {high} (rows {rows.start}..)")
        gap = range(m.px(6) - START, m.px(6))
        long_rows = [range(row_of(y) - ABOVE, row_of(y) + BELOW + 1) for y in LONG_KEY_ROWS]
        rows = [r for r in range(row_of(16) - ABOVE, row_of(0) + BELOW + 1) if not any(r in lr for lr in long_rows)]
        if any_black(gap, rows):
            problems.append(f"glyph pixels in the columns {gap.start}..{gap.stop - 1} before the descriptions")
        return problems

    def wait_for_help(self, what):
        """Waits for the help rows on the canvas; returns the screenshot."""
        last = [None, None]

        def shown():
            shot = screenshot(self.window)
            last[0], last[1] = shot, self.help_problems(shot, self.canvas)
            return shot if not last[1] else None

        try:
            return wait_until(shown, 5, what, interval=0.1)
        except TimeoutError:
            path = save_artifact(last[0], f"help-{what}".replace(" ", "-"))
            self.fail(f"{what}: {last[1][:6]}; screenshot {path}")

    def label(self, shot=None):
        """None for a blank label, else the label's pixels."""
        label = label_of(shot or screenshot(self.window), self.canvas)
        return label.rgb if label.count(dark) else None

    def label_shows_help(self, shot=None):
        return self.label(shot) == self.help_label

    def resize(self, width, height, view):
        """Resizes the dialog's window as its user would; returns the canvas's new place and size, measured once
        the window, at its new size, shows there the picture under the view refitted to that canvas."""
        resize(self.window, width, height)
        rasters = {}

        def measured():
            shot = screenshot(self.window)
            area = shot.region(GREY)
            if (shot.width, shot.height) != (width, height) or not area:
                return None
            _, _, w, h = area
            if (w, h) not in rasters:
                rasters[w, h] = picture(w, h, view.fit(w, h, 1))
            return area if differences(rasters[w, h], canvas_of(shot, area))[0] == 0 else None

        return wait_until(measured, what=f"the canvas of a {width} x {height} dialog")

    def test_help_screen(self):
        self.kelvo = self.start(cwd=source_dir())
        self.window = self.kelvo.window()
        # The canvas is measured on the help screen here (its grey fills most of it); the picture measured later
        # must give the same.
        self.canvas = find_canvas(self.window)
        shot = self.wait_for_help("the help screen at start")
        self.help_label = self.label(shot)
        self.assertIsNotNone(self.help_label, "the help line in the label at start")
        _, _, w, h = self.canvas
        view = start_window(w, h)

        # H hides it: the picture under the start window, and a blank label.
        key(self.window, "shift+h")
        wait_for_canvas(self, self.window, self.canvas, picture(w, h, view), "H: the picture")
        self.assertEqual(find_canvas(self.window), self.canvas)
        self.assertIsNone(self.label(), "H: the label blanked")

        # h shows it again, with the help line; + ends it with the picture zoomed, the help line staying.
        key(self.window, "h")
        self.assertTrue(self.label_shows_help(self.wait_for_help("h")), "h: the help line")
        view = view.zoom_in(w, h)
        key(self.window, "plus")
        wait_for_canvas(self, self.window, self.canvas, picture(w, h, view), "+ after h: the picture zoomed in")
        self.assertTrue(self.label_shows_help(), "+ keeps the help line")

        # The zoom has taken the help screen away, so H shows it rather than hiding it; a colour key ends it.
        key(self.window, "shift+h")
        self.wait_for_help("H after +")
        key(self.window, "r")
        wait_for_canvas(self, self.window, self.canvas, picture(w, h, view, 0xFF0000), "r after H: the red box")
        self.assertTrue(self.label_shows_help(), "a colour key keeps the help line")

        # A middle click, with no motion, redraws the picture unmoved and blanks the label.
        key(self.window, "h")
        self.wait_for_help("h after r")
        x, y, _, _ = self.canvas
        click(self.window, x + w // 2, y + h // 3, 2)
        wait_for_canvas(self, self.window, self.canvas, picture(w, h, view, 0xFF0000), "a middle click: the picture")
        self.assertIsNone(self.label(), "a middle click blanks the label")
        key(self.window, "h")
        self.wait_for_help("h after the middle click")

        key(self.window, "ctrl+q")
        self.assertEqual(self.kelvo.wait_exit(), 0, self.kelvo.describe())

    def test_resize_ends_help(self):
        self.kelvo = self.start(cwd=source_dir())
        self.window = self.kelvo.window()
        self.canvas = find_canvas(self.window)
        self.help_label = self.label(self.wait_for_help("the help screen at start"))
        _, _, old_width, old_height = self.canvas
        view = start_window(old_width, old_height)
        # What the window holds besides the canvas: the label, and the frame where the program draws its own.
        _, _, window_width, window_height = geometry(self.window)
        around_width, around_height = window_width - old_width, window_height - old_height

        # A resize ends it, with the window refitted to the new canvas and the help line kept.
        self.canvas = self.resize(window_width + 120, window_height + 60, view)
        _, _, w, h = self.canvas
        self.assertEqual((w, h), (old_width + 120, old_height + 60), "the canvas takes what the dialog gains")
        view = view.fit(w, h, 1)
        shot = wait_for_canvas(self, self.window, self.canvas, picture(w, h, view),
                               f"a resize to {w} x {h}: the picture")
        label = label_of(shot, self.canvas)
        self.assertEqual(label.crop(0, 0, old_width, label.height).rgb, self.help_label,
                         "a resize keeps the help line")
        self.wait_for_help_after("h", f"the help rows on a {w} x {h} canvas")

        # On a canvas taller than wide every row is inside the help window, the top one too.
        self.canvas = self.resize(old_height + around_width, old_width + around_height, view)
        _, _, w, h = self.canvas
        self.assertGreater(h, w)
        view = view.fit(w, h, 1)
        wait_for_canvas(self, self.window, self.canvas, picture(w, h, view), f"{w} x {h}: the picture")
        self.wait_for_help_after("h", f"the help rows on a {w} x {h} canvas")

        key(self.window, "ctrl+q")
        self.assertEqual(self.kelvo.wait_exit(), 0, self.kelvo.describe())

    def wait_for_help_after(self, keys, what):
        key(self.window, keys)
        self.wait_for_help(what)


if __name__ == "__main__":
    unittest.main(verbosity=2)
