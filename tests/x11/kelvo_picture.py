"""What kelvo's canvas must show, worked out from the world window and the canvas kit's raster rules, and the
checks that compare it with a screenshot.

Nothing here asks the program: a window is fitted, zoomed and moved with the controller's own arithmetic,
mapped onto the canvas with the kit's mapping (sx = (w - 1) / (xmax - xmin), tx = -sx * xmin, rounded halves
away from zero, canvas rows counting upwards, device row h - 1 - py) and drawn with the kit's rules for boxes,
rectangles, marks, discs, circles and lines.

A pixel whose colour hangs on a value that lies on a rounding tie, within a millionth of a pixel of a half
(where the last bits of the arithmetic, not the mapping, would decide), is left undecided and not compared.
"""

import itertools
import math
import os
import sys
from fractions import Fraction

from kelvo_x11 import Image, save_artifact, screenshot, timeout, wait_until

GREY = 0xC0C0C0
WHITE, BLACK = 0xFFFFFF, 0x000000
NAVY, MAROON, BLUE, RED, GREEN, CYAN = 0x000080, 0x800000, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF

FIT_MARGIN, ZOOM_STEP, MOVE_STEP, GRID = 0.1, 0.2, 0.05, 0.01
MARK_SIZE = 7


def device_pixels(size, ratio):
    """A size in device-independent pixels on a screen of this device pixel ratio: round(size * ratio), halves
    away from zero."""
    return int(math.copysign(math.floor(abs(size * ratio) + 0.5), size))


def mark_size(ratio=1):
    return device_pixels(MARK_SIZE, ratio)


class Tie(ValueError):
    """A mapped position on a rounding tie: the case cannot say which pixel it lands on."""


def round_pixel(v):
    """Nearest whole pixel, halves away from zero; raises Tie within a millionth of a pixel of a half."""
    a = abs(v)
    if abs(a - math.floor(a) - 0.5) < 1e-6:
        raise Tie(f"{v!r} lies on a rounding tie")
    return int(math.copysign(math.floor(a + 0.5), v))


# ------------------------------------------------------------------------------------------------ world windows

class Window(tuple):
    """A world window (xmin, xmax, ymin, ymax)."""

    def __new__(cls, xmin, xmax, ymin, ymax):
        return super().__new__(cls, (xmin, xmax, ymin, ymax))

    xmin = property(lambda self: self[0])
    xmax = property(lambda self: self[1])
    ymin = property(lambda self: self[2])
    ymax = property(lambda self: self[3])

    def fit(self, width, height, factor):
        """Keeps the centre, scales both extents by the factor and widens one of them to height / width."""
        aspect = height / width
        cx, cy = (self.xmin + self.xmax) * 0.5, (self.ymin + self.ymax) * 0.5
        w, h = (self.xmax - self.xmin) * factor, (self.ymax - self.ymin) * factor
        if w * aspect < h:
            new_w, new_h = h / aspect, h
        else:
            new_w, new_h = w, w * aspect
        return Window(cx - new_w * 0.5, cx + new_w * 0.5, cy - new_h * 0.5, cy + new_h * 0.5)

    def shifted(self, dx, dy):
        return Window(self.xmin + dx, self.xmax + dx, self.ymin + dy, self.ymax + dy)

    # The view commands, each from the window before it.
    def zoom_in(self, w, h):
        return self.fit(w, h, 1 - ZOOM_STEP)

    def zoom_out(self, w, h):
        return self.fit(w, h, 1 + ZOOM_STEP)

    def wheel(self, w, h, notches):
        """One wheel event of this many notches away from the user (negative: towards)."""
        return self.fit(w, h, 1 + notches * 0.1)

    def left(self, w, h):
        return self.shifted((self.xmax - self.xmin) * MOVE_STEP, 0)

    def right(self, w, h):
        return self.shifted(-((self.xmax - self.xmin) * MOVE_STEP), 0)

    def down(self, w, h):
        return self.shifted(0, (self.ymax - self.ymin) * MOVE_STEP)

    def up(self, w, h):
        return self.shifted(0, -((self.ymax - self.ymin) * MOVE_STEP))

    def __repr__(self):
        return "Window(%r, %r, %r, %r)" % tuple(self)


START_WINDOW = Window(0.0, 50.0, 0.0, 50.0)
PICTURE_EXTENT = Window(15.0, 45.0, 20.0, 40.0)
HELP_WINDOW = Window(0.0, 16.0, 0.0, 16.0)


def start_window(w, h):
    return START_WINDOW.fit(w, h, 1)


def fitted_window(w, h):
    """The fit command's window: the picture's extent with a margin, whatever the window was."""
    return PICTURE_EXTENT.fit(w, h, 1 + FIT_MARGIN)


def help_window(w, h):
    return HELP_WINDOW.fit(w, h, 1 + FIT_MARGIN)


class Mapping:
    """World to canvas pixels and back for a canvas of w x h pixels whose viewport is all of it. A position on a
    rounding tie raises Tie, unless ties names the side to take for each (see picture())."""

    def __init__(self, window, w, h, ties=None):
        self.w, self.h, self.ties = w, h, ties
        self.sx = (w - 1 - 0) / (window.xmax - window.xmin)
        self.tx = 0 - self.sx * window.xmin
        self.sy = (h - 1 - 0) / (window.ymax - window.ymin)
        self.ty = 0 - self.sy * window.ymin

    def _round(self, axis, v):
        try:
            return round_pixel(v)
        except Tie:
            if self.ties is None:
                raise
            return self.ties.choose(axis, v)

    def px(self, x):
        return self._round("x", self.sx * x + self.tx)

    def py(self, y):
        return self._round("y", self.sy * y + self.ty)

    def world(self, column, row):
        """The world point of a pointer at this canvas column and device row (from the top)."""
        py = self.h - 1 - row
        return ((column - self.tx) / self.sx, (py - self.ty) / self.sy)


class TieChoices:
    """For each position on a tie, which of the two pixels to take (the lower unless the plan says higher),
    and the ties met on the way."""

    def __init__(self, plan=()):
        self.plan, self.seen = set(plan), []

    def choose(self, axis, v):
        tie = (axis, math.floor(v) + 0.5)
        if tie not in self.seen:
            self.seen.append(tie)
        return math.floor(v) + (1 if tie in self.plan else 0)


def pointer_world(window, w, h, column, row):
    """The same point by the pointer's own formula, x = xmin + column * (xmax - xmin) / (w - 1)."""
    py = h - 1 - row
    return (window.xmin + column * (window.xmax - window.xmin) / (w - 1),
            window.ymin + py * (window.ymax - window.ymin) / (h - 1))


def snap(v, spacing=GRID):
    """To the nearest multiple of the spacing; a quotient exactly halfway goes toward zero."""
    q = v / spacing
    n = int(q)
    f = q - n
    m = n + 1 if f > 0.5 else n - 1 if f < -0.5 else n
    return spacing * m


def stream_number(v):
    """A double as an output stream writes it by default: 6 significant digits, no trailing zeros."""
    return f"{v:g}"


def trace_line(kind, which, x, y):
    """kind "Insertion" or "Selection", which "first" or "last"."""
    x_tag = "  x: " if which == "first" else "   x: "
    return f"{kind}: {which} mouse position:{x_tag}{stream_number(x)}  y: {stream_number(y)}"


# ------------------------------------------------------------------------------------------------------ raster

class Raster:
    """The expected canvas: w x h pixels, device rows from the top; pixels addressed in canvas pixels (rows
    counting upwards) and cut to the canvas. Undecided pixels are not compared."""

    def __init__(self, w, h, color=GREY):
        self.w, self.h = w, h
        self.rgb = bytearray(color.to_bytes(3, "big")) * (w * h)
        self.undecided = set()

    @classmethod
    def from_image(cls, image):
        raster = cls(image.width, image.height)
        raster.rgb[:] = image.rgb
        return raster

    def _index(self, px, py):
        return ((self.h - 1 - py) * self.w + px) * 3

    def get(self, px, py):
        i = self._index(px, py)
        return int.from_bytes(self.rgb[i:i + 3], "big")

    def put(self, px, py, color):
        if 0 <= px < self.w and 0 <= py < self.h:
            i = self._index(px, py)
            self.rgb[i:i + 3] = color.to_bytes(3, "big")
            self.undecided.discard((px, py))

    def leave_open(self, px, py):
        if 0 <= px < self.w and 0 <= py < self.h:
            self.undecided.add((px, py))

    def fill(self, x0, x1, y0, y1, color):
        """All pixels x0..x1 by y0..y1, both ends included."""
        x0, x1 = max(x0, 0), min(x1, self.w - 1)
        if x0 > x1:
            return
        span = color.to_bytes(3, "big") * (x1 - x0 + 1)
        for py in range(max(y0, 0), min(y1, self.h - 1) + 1):
            i = self._index(x0, py)
            self.rgb[i:i + len(span)] = span
            for p in [p for p in self.undecided if p[1] == py and x0 <= p[0] <= x1]:
                self.undecided.discard(p)

    def box(self, m, xmin, xmax, ymin, ymax, color):
        xa, xb = sorted((m.px(xmin), m.px(xmax)))
        ya, yb = sorted((m.py(ymin), m.py(ymax)))
        self.fill(xa, xb, ya, yb, color)

    def rect(self, m, xmin, xmax, ymin, ymax, color):
        """The border pixels of the box with the same bounds."""
        xa, xb = sorted((m.px(xmin), m.px(xmax)))
        ya, yb = sorted((m.py(ymin), m.py(ymax)))
        self.fill(xa, xb, ya, ya, color)
        self.fill(xa, xb, yb, yb, color)
        self.fill(xa, xa, ya, yb, color)
        self.fill(xb, xb, ya, yb, color)

    def mark(self, m, x, y, color, size=MARK_SIZE):
        """A filled square around the rounded point: columns and rows within size // 2 of it."""
        cx, cy = m.px(x), m.py(y)
        half = size // 2
        self.fill(cx - half, cx + half, cy - half, cy + half, color)

    def _ellipse(self, m, xc, yc, w, h):
        """{pixel: True inside, False outside, None on the rim's tie} over the ellipse's bounding square and a
        ring of one pixel around it."""
        cx, cy = m.px(xc), m.py(yc)
        rx, ry = abs(m.sx * w) / 2, abs(m.sy * h) / 2
        if rx <= 0 or ry <= 0:
            raise ValueError("a flat ellipse is not one of the cases here")
        inside = {}
        for dy in range(-math.ceil(ry) - 1, math.ceil(ry) + 2):
            for dx in range(-math.ceil(rx) - 1, math.ceil(rx) + 2):
                v = (dx / rx) ** 2 + (dy / ry) ** 2
                inside[(cx + dx, cy + dy)] = None if abs(v - 1) <= 1e-9 else v <= 1
        return inside

    def disc(self, m, xc, yc, w, h, color):
        for p, inside in self._ellipse(m, xc, yc, w, h).items():
            if inside:
                self.put(*p, color)
            elif inside is None:
                self.leave_open(*p)

    def circle(self, m, xc, yc, w, h, color):
        """The disc's pixels that have a 4-neighbour outside it."""
        inside = self._ellipse(m, xc, yc, w, h)
        for (x, y), state in inside.items():
            if state is False:
                continue
            around = [inside.get(n, False) for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))]
            if state and False in around:
                self.put(x, y, color)
            elif state is None or None in around:
                self.leave_open(x, y)

    def leave_open_where_different(self, other):
        """Leaves undecided every pixel that the other raster colours differently or leaves undecided."""
        row_bytes = self.w * 3
        open_rows = {self.h - 1 - py for _, py in other.undecided}
        for row in range(self.h):
            a = slice(row * row_bytes, (row + 1) * row_bytes)
            if self.rgb[a] == other.rgb[a] and row not in open_rows:
                continue
            py = self.h - 1 - row
            for column in range(self.w):
                i = a.start + column * 3
                if self.rgb[i:i + 3] != other.rgb[i:i + 3] or (column, py) in other.undecided:
                    self.undecided.add((column, py))

    def xor_line(self, m, x0, y0, x1, y1, color):
        for px, py in line_pixels((m.px(x0), m.py(y0)), (m.px(x1), m.py(y1))):
            if 0 <= px < self.w and 0 <= py < self.h:
                self.put(px, py, self.get(px, py) ^ color)


def line_pixels(start, end):
    """From start to end, both included, one pixel per step along the major axis, the minor coordinate rounded
    halves away from the start."""
    (x0, y0), (x1, y1) = start, end
    dx, dy = x1 - x0, y1 - y0
    steps = max(abs(dx), abs(dy))
    if steps == 0:
        return [start]

    def away(q):
        return int(math.copysign(math.floor(abs(q) + Fraction(1, 2)), q))

    if abs(dx) >= abs(dy):
        sign = 1 if dx > 0 else -1
        return [(x0 + sign * i, y0 + away(Fraction(i * dy, abs(dx)))) for i in range(steps + 1)]
    sign = 1 if dy > 0 else -1
    return [(x0 + away(Fraction(i * dx, abs(dy))), y0 + sign * i) for i in range(steps + 1)]


def picture(w, h, window, color=WHITE, mark=MARK_SIZE):
    """The demonstration picture on a cleared canvas: the box in the current colour with its outline and corner
    marks, the disc with its circle and centre mark. A position that the mapping puts on a rounding tie (the fit
    centres the picture's middle row on a half pixel when the canvas's height is even) may land on either
    pixel: the picture is drawn for every choice and the pixels that differ between them are left undecided.
    mark: the marks' size in the canvas's pixels (mark_size() of the screen's device pixel ratio)."""
    ties = TieChoices()
    raster = _draw_picture(w, h, window, color, ties, mark)
    seen = list(ties.seen)
    if len(seen) > 6:
        raise Tie(f"too many rounding ties to try every side: {seen}")
    for sides in itertools.product((False, True), repeat=len(seen)):
        if any(sides):
            other = _draw_picture(w, h, window, color, TieChoices(t for t, high in zip(seen, sides) if high), mark)
            raster.leave_open_where_different(other)
    return raster


def _draw_picture(w, h, window, color, ties, mark):
    m = Mapping(window, w, h, ties)
    r = Raster(w, h)
    r.box(m, 15, 35, 20, 30, color)
    r.rect(m, 15, 35, 20, 30, NAVY)
    for x, y in ((15, 20), (35, 20), (35, 30), (15, 30)):
        r.mark(m, x, y, MAROON, mark)
    r.disc(m, 40, 35, 10, 10, BLUE)
    r.circle(m, 40, 35, 10, 10, RED)
    r.mark(m, 40, 35, GREEN, mark)
    return r


# ----------------------------------------------------------------------------------------------------- checks

def differences(raster, image, limit=8):
    """(number of differing pixels, a few of them as (column, row, expected, actual)) between the expected
    canvas and the canvas's part of a screenshot of the same size."""
    if (image.width, image.height) != (raster.w, raster.h):
        return (raster.w * raster.h, [f"canvas is {image.width} x {image.height}, expected {raster.w} x {raster.h}"])
    expected = bytearray(raster.rgb)
    for px, py in raster.undecided:
        i = raster._index(px, py)
        expected[i:i + 3] = image.rgb[i:i + 3]
    if expected == image.rgb:
        return (0, [])
    count, samples = 0, []
    for i in range(0, len(expected), 3):
        if expected[i:i + 3] != image.rgb[i:i + 3]:
            count += 1
            if len(samples) < limit:
                pixel = i // 3
                samples.append((pixel % raster.w, pixel // raster.w, "%06X" % int.from_bytes(expected[i:i + 3], "big"),
                                "%06X" % int.from_bytes(image.rgb[i:i + 3], "big")))
    return (count, samples)


def canvas_of(shot, canvas):
    x, y, w, h = canvas
    return shot.crop(x, y, w, h)


def wait_for_canvas(test, window, canvas, raster, what, timeout_s=5):
    """Polls screenshots of the window until its canvas area shows exactly the expected raster; fails the test
    with the differences (and keeps the screenshot) when it does not by the deadline. Returns the screenshot."""
    last = [None, None]

    def shown():
        shot = screenshot(window)
        count, samples = differences(raster, canvas_of(shot, canvas))
        last[0], last[1] = shot, (count, samples)
        return shot if count == 0 else None

    try:
        return wait_until(shown, timeout_s, what, interval=0.1)
    except TimeoutError:
        count, samples = last[1]
        name = "".join(c if c.isalnum() else "-" for c in f"{test.id()}-{what}")[-120:]
        path = save_artifact(last[0], name)
        expected = Image(raster.w, raster.h, bytes(raster.rgb))
        expected_path = save_artifact(expected, name + "-expected")
        test.fail(f"{what}: {count} canvas pixels differ after {timeout(timeout_s):.1f} s, e.g. (column, row, "
                  f"expected, shown) {samples}; screenshot {path}, expected {expected_path}")


def wait_for_refit(test, take, ratio, expected):
    """Polls the screenshots that take() returns until their grey canvas shows exactly the picture that
    expected(w, h) gives for its size (None for a size not awaited yet); returns the canvas (x, y, w, h). Fails
    the test with the last canvas, and keeps its screenshot, when none comes within 10 s."""
    last = []

    def shown():
        shot = take()
        area = shot.region(GREY)
        last[:] = [shot, area]
        raster = expected(*area[2:]) if area else None
        if raster is None:
            return None
        count, _ = differences(raster, canvas_of(shot, area))
        return area if count == 0 else None

    try:
        return wait_until(shown, 10, f"the picture at ratio {ratio}")
    except TimeoutError:
        test.fail(f"no picture at ratio {ratio}; last canvas {last[1:]}, screenshot "
                  f"{save_artifact(last[0], test.id()) if last else None}")


def dark(color):
    """Text pixels: dark in every channel (black glyphs, or their antialiased cores in the label)."""
    return all(((color >> shift) & 0xFF) < 0x80 for shift in (16, 8, 0))


def label_of(shot, canvas):
    """The window's part above the canvas and across it, where the one-line label stands; below the frame's top
    rows when the program draws its own frame into its window (KELVO_FRAME_TOP rows: Wine's caption without a
    window manager), whose sides the canvas's columns leave out."""
    top = min(int(os.environ.get("KELVO_FRAME_TOP", "0")), canvas[1])
    return shot.crop(canvas[0], top, canvas[2], canvas[1] - top)


# A row that the help screen shows within the canvas at every proportion: "H (de Help)", from world (0, 16).
HELP_ROW = (0, 16)


def help_row_shown(image, ratio=1, row=HELP_ROW):
    """Whether the canvas's image shows the help row that starts at this world point: black glyph pixels in the
    8 rows just above its mapped baseline (a capital's height at 8 points), within 7 columns of its mapped x;
    both in device-independent pixels, scaled by the screen's ratio."""
    w, h = image.width, image.height
    m = Mapping(help_window(w, h), w, h, TieChoices())
    column, baseline = m.px(row[0]), h - 1 - m.py(row[1])
    return any(image.pixel(x, y) == BLACK
               for y in range(max(baseline - device_pixels(8, ratio), 0), min(baseline, h))
               for x in range(max(column, 0), min(column + device_pixels(7, ratio), w)))


def find_canvas(window, what="the canvas"):
    """(x, y, w, h) of the canvas in the window's screenshot: the area that the grey background fills. Use it
    while the picture is shown, which leaves most of every row grey."""
    def measure():
        shot = screenshot(window)
        area = shot.region(GREY)
        return area if area and area[2] * area[3] >= shot.width * shot.height // 2 else None

    return wait_until(measure, what=what)


if __name__ == "__main__":
    sys.exit("a helper of the x11 tests; run the test_*.py files")
