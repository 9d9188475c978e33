#!/usr/bin/env python3
"""Ctrl+P prints the current view on the default printer, as the job kelvo.prn, centred on the page's printable
area with the canvas's proportions; without a reachable printer it does nothing and the program goes on.

The expected page is worked out from the view's arithmetic alone: the window that f fits to the canvas, the
viewport of the canvas's proportions centred on the printable area (in the printer's device pixels), and
the page's size and margins as the print queue reports them over IPP.
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from test_clipboard import canvas_size  # noqa: E402
from kelvo_print import PageAssertions, page_log, pdf_files, render_pdf, scheduler, wait_new_pdf  # noqa: E402
from kelvo_x11 import (X11TestCase, clipboard_read, key, screenshot, source_dir, timeout,  # noqa: E402
                       wait_until)

CANVAS_GREY = 0xC0C0C0
RED = 0xFF0000
WHITE = 0xFFFFFF
DPI = 50  # of the rendered page
PRINTER_DPI = 1200  # the printer's device pixels; only their rounding depends on it, far below a rendered pixel
HUNDREDTHS_MM_PER_INCH = 2540


def trunc(v):
    return int(math.trunc(v))


def round_half_away(v):
    return int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1)


def fit_window(w, h, window, factor):
    """The window scaled by factor about its centre and widened to the canvas's proportions h / w."""
    xmin, xmax, ymin, ymax = window
    aspect = h / w
    cx, cy = (xmin + xmax) * 0.5, (ymin + ymax) * 0.5
    width, height = (xmax - xmin) * factor, (ymax - ymin) * factor
    if width * aspect < height:
        new_h, new_w = height, height / aspect
    else:
        new_w, new_h = width, width * aspect
    return cx - new_w * 0.5, cx + new_w * 0.5, cy - new_h * 0.5, cy + new_h * 0.5


def fitted(w, h):
    """The window that f leaves: the picture's bounds 15..45 × 20..40 with a margin of 10 %."""
    return fit_window(w, h, (15, 45, 20, 40), 1.1)


def zoomed_into_the_box(w, h):
    """f, + five times, one Right and eleven Up: a window that lies inside the box 15..35 × 20..30."""
    xmin, xmax, ymin, ymax = fitted(w, h)
    for _ in range(5):
        xmin, xmax, ymin, ymax = fit_window(w, h, (xmin, xmax, ymin, ymax), 0.8)
    dx = (xmax - xmin) * 0.05
    xmin, xmax = xmin - dx, xmax - dx
    for _ in range(11):
        dy = (ymax - ymin) * 0.05
        ymin, ymax = ymin - dy, ymax - dy
    return xmin, xmax, ymin, ymax


ZOOM_INTO_THE_BOX = ["f"] + ["plus"] * 5 + ["Right"] + ["Up"] * 11


def hardcopy_viewport(sw, sh, tw, th):
    r = sh / sw
    cx, cy = trunc(tw * 0.5), trunc(th * 0.5)
    if r < th / tw:
        t = trunc(tw * r * 0.5)
        return 0, tw, cy - t, cy + t
    t = trunc(th / r * 0.5)
    return cx - t, cx + t, 0, th


def page_geometry():
    """(width, height, left, top, right, bottom) of the default queue's default medium, in hundredths of a mm."""
    uri = "ipp://%s/printers/PDF" % urllib.parse.quote(scheduler(), safe="")
    request = """{
  OPERATION Get-Printer-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword requested-attributes media-col-default
  STATUS successful-ok
  DISPLAY media-col-default
}
"""
    with tempfile.NamedTemporaryFile("w", suffix=".test") as f:
        f.write(request)
        f.flush()
        out = subprocess.run(["ipptool", "-tv", uri, f.name], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             timeout=timeout(20)).stdout.decode(errors="replace")

    def field(name):
        m = re.search(name + r"=(\d+)", out)
        if not m:
            raise AssertionError(f"no {name} in the queue's media-col-default:\n{out}")
        return int(m.group(1))

    return (field("x-dimension"), field("y-dimension"), field("media-left-margin"), field("media-top-margin"),
            field("media-right-margin"), field("media-bottom-margin"))


def on_page(sw, sh, window, shape):
    """Where a world rectangle (xmin, xmax, ymin, ymax) lands on the rendered page once cut to the viewport:
    (left, top, right, bottom) as continuous edges in rendered pixels, or None when nothing of it shows."""
    width, height, left, top, right, bottom = page_geometry()
    to_device = PRINTER_DPI / HUNDREDTHS_MM_PER_INCH
    tw = trunc((width - left - right) * to_device)
    th = trunc((height - top - bottom) * to_device)
    xmin, xmax, ymin, ymax = window
    vx0, vx1, vy0, vy1 = hardcopy_viewport(sw, sh, tw, th)
    sx = (vx1 - vx0) / (xmax - xmin)
    sy = (vy1 - vy0) / (ymax - ymin)
    px0 = max(round_half_away(sx * shape[0] + vx0 - sx * xmin), vx0, 0)
    px1 = min(round_half_away(sx * shape[1] + vx0 - sx * xmin), vx1, tw - 1)
    py0 = max(round_half_away(sy * shape[2] + vy0 - sy * ymin), vy0, 0)
    py1 = min(round_half_away(sy * shape[3] + vy0 - sy * ymin), vy1, th - 1)
    if px0 > px1 or py0 > py1:
        return None
    # Device rows count down from the printable area's top; a device pixel is a square of 1 / PRINTER_DPI in.
    row_top, row_bottom = th - 1 - py1, th - 1 - py0
    scale = DPI / PRINTER_DPI
    ox, oy = left / HUNDREDTHS_MM_PER_INCH * DPI, top / HUNDREDTHS_MM_PER_INCH * DPI
    return (ox + px0 * scale, oy + row_top * scale, ox + (px1 + 1) * scale, oy + (row_bottom + 1) * scale)


BOX = (15, 35, 20, 30)
PICTURE = (15, 45, 20, 40)  # the box and the disc of diameter 10 about (40, 35)


class PrintTest(PageAssertions, X11TestCase):
    page_artifact = "print-page"

    def print_page(self, window, keys):
        """Presses the keys, the last of them Ctrl+P, and returns the printed page rendered at DPI."""
        pdfs_before = pdf_files()
        jobs_before = len(page_log())
        key(window, *keys)
        pdf = wait_new_pdf(pdfs_before, timeout_s=60)
        jobs = wait_until(lambda: page_log()[jobs_before:], what="the job in the page log")
        self.assertEqual([job.title for job in jobs], ["kelvo.prn"], "one job, under its name")
        return render_pdf(pdf, dpi=DPI)

    def test_print_puts_the_view_centred_on_the_page(self):
        scheduler()
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window()
        sw, sh = canvas_size(window)

        # Keys are handled one after another: the page shows the red box, fitted.
        page = self.print_page(window, ["r", "f", "ctrl+p"])
        view = fitted(sw, sh)
        box = on_page(sw, sh, view, BOX)
        self.assertEdges(page, page.bbox(RED), box, "the red box")
        self.assertEqual(page.pixel(int((box[0] + box[2]) / 2), int((box[1] + box[3]) / 2)), RED)
        # Nothing but the picture: no background, no grey, no help text; white everywhere else.
        self.assertEdges(page, page.bbox(lambda p: p != WHITE), on_page(sw, sh, view, PICTURE), "the picture")

        # Zoomed into the box, the red fills the viewport: the canvas's proportions, centred on the page.
        page = self.print_page(window, ZOOM_INTO_THE_BOX + ["ctrl+p"])
        view = zoomed_into_the_box(sw, sh)
        self.assertTrue(BOX[0] < view[0] and view[1] < BOX[1] and BOX[2] < view[2] and view[3] < BOX[3], view)
        viewport = on_page(sw, sh, view, BOX)
        self.assertEdges(page, page.bbox(lambda p: p != WHITE), viewport, "the viewport")
        left, top = math.ceil(viewport[0]) + 2, math.ceil(viewport[1]) + 2
        inner = page.crop(left, top, int(viewport[2]) - 2 - left, int(viewport[3]) - 2 - top)
        self.assertEqual(inner.count(RED), inner.width * inner.height, "red all over the viewport")

        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def test_without_a_printer_nothing_happens(self):
        pdfs_before = pdf_files()
        jobs_before = len(page_log()) if os.environ.get("KELVO_PAGE_LOG") else 0
        folder = tempfile.mkdtemp(prefix="kelvo-noprint-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(os.path.join(source_dir(), "kelvo.led"), folder)
        kelvo = self.start(cwd=folder, env={"CUPS_SERVER": os.path.join(folder, "no-such-scheduler.sock")})
        window = kelvo.window()
        # Keys are handled one after another: a copy that shows the box red was made after Ctrl+P returned.
        key(window, "ctrl+p", "r", "ctrl+c")
        wait_until(lambda: b"#ff0000" in (clipboard_read("image/svg+xml") or b"").lower(),
                   what="a copy with the red box after Ctrl+P")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())
        self.assertEqual(sorted(os.listdir(folder)), ["kelvo.led"], "no file written instead of printing")
        self.assertEqual(pdf_files(), pdfs_before)
        if os.environ.get("KELVO_PAGE_LOG"):
            self.assertEqual(len(page_log()), jobs_before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
