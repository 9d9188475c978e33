#!/usr/bin/env python3
"""Ctrl+C and Ctrl+P of the Windows build: the clipboard holds an enhanced metafile whose frame is the canvas's
physical size on the screen and whose shapes, played into a bitmap of the canvas's size, are the raster core's
drawing of the view on a new canvas to within a pixel, and beside it that drawing itself, on white as a CF_DIB
and on a transparent ground as a "PNG"; the default printer gets one job, kelvo.prn, whose page
shows the picture where the viewport of the canvas's proportions, centred on the printable area, puts it.
Without a print scheduler Ctrl+P does nothing and the program goes on.

The clipboard is read by a Windows program of ours (clipboardReader.cpp) while kelvo runs: Wine empties it when
the last program of the prefix ends. A copy is taken once the clipboard's sequence number has grown past the one
read before the keys, so that a metafile of an earlier copy is never taken for it. The expected values come from
the screen's and the printer's device figures as Windows programs read them, and from the hardcopy and fitting
arithmetic.
"""

import math
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "print"))
from kelvo_x11 import Image, X11TestCase, key, save_artifact, source_dir, timeout, wait_until  # noqa: E402
from kelvo_picture import RED, find_canvas, fitted_window  # noqa: E402
from kelvo_print import PageAssertions, page_log, pdf_files, render_pdf, scheduler, wait_new_pdf  # noqa: E402
from test_print import BOX, PICTURE, hardcopy_viewport, round_half_away  # noqa: E402

CF_ENHMETAFILE = 14
CF_DIB = 8
GROUND = 0x123456  # under the drawing in both pictures: a colour the picture does not use
WHITE = 0xFFFFFF
DPI = 50  # of the rendered page
# Records that carry pixels rather than shapes.
BITMAP_RECORDS = {76, 77, 78, 79, 80, 81, 114, 116}  # EMR_BITBLT … EMR_STRETCHDIBITS, EMR_ALPHABLEND, EMR_TRANSPARENTBLT


def run_windows(variable, *args, check=True):
    """Runs one of the tests' Windows programs (named by the environment variable) in the tests' Wine."""
    command = [*shlex.split(os.environ.get("KELVO_LAUNCHER", "")), os.environ[variable], *map(str, args)]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout(60))
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed ({result.returncode}): "
                             f"{result.stdout.decode(errors='replace')}{result.stderr.decode(errors='replace')}")
    return result


def facts(output):
    """The programs' "name value…" lines as {name: [values]}."""
    found = {}
    for line in output.decode(errors="replace").splitlines():
        words = line.split()
        if words:
            found[words[0]] = words[1:]
    return found


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def read_ppm(path):
    with open(path, "rb") as f:
        return Image.from_ppm(f.read())


def read_png(path):
    """(width, height, [(0xRRGGBB, alpha)] row by row) of an 8-bit RGBA PNG without interlace, each chunk's CRC
    and the zlib stream's checksum checked; rows of filter 0 only (what the clipboard's writer makes)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "the PNG signature"
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), f"the CRC of {kind!r}"
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert (depth, colour, interlace) == (8, 6, 0), "8-bit RGBA without interlace"
    raw = zlib.decompress(chunks[b"IDAT"])
    assert b"IEND" in chunks and len(raw) == height * (1 + width * 4)
    pixels = []
    for y in range(height):
        row = raw[y * (1 + width * 4):(y + 1) * (1 + width * 4)]
        assert row[0] == 0, "filter 0"
        pixels += [((row[i] << 16) | (row[i + 1] << 8) | row[i + 2], row[i + 3]) for i in range(1, len(row), 4)]
    return width, height, pixels


def within_a_pixel(a, b):
    """The pixels where the two pictures differ although neither colour is found in the other picture within
    one pixel around: [(x, y, colour in a, colour in b)]."""
    pa, pb, w, h = a.pixels(), b.pixels(), a.width, a.height
    far = []
    for i, (ca, cb) in enumerate(zip(pa, pb)):
        if ca == cb:
            continue
        x, y = i % w, i // w
        around = [(y + dy) * w + x + dx for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                  if 0 <= x + dx < w and 0 <= y + dy < h]
        if ca not in (pb[j] for j in around) or cb not in (pa[j] for j in around):
            far.append((x, y, "%06X" % ca, "%06X" % cb))
    return far


class HardcopyCase(X11TestCase):
    def start_on_picture(self, cwd=None, env=None):
        """kelvo, off its help screen, and its window and canvas size."""
        kelvo = self.start(cwd=cwd or source_dir(), env=env)
        window = kelvo.window(name="^kelvo$")
        key(window, "h")
        _, _, w, h = find_canvas(window)
        return kelvo, window, w, h

    def folder(self):
        folder = tempfile.mkdtemp(prefix="kelvo-hardcopy-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder

    def clipboard_sequence(self):
        """The clipboard's sequence number now, which every later change of its contents exceeds."""
        unused = windows_path(os.path.join(self.folder(), "unused.ppm"))

        def read():
            result = run_windows("KELVO_CLIPBOARD_READER", 1, 1, "%06X" % GROUND, unused, check=False)
            return facts(result.stdout).get("sequence")

        return int(wait_until(read, 30, "the clipboard's sequence number", interval=0.2)[0])

    def read_clipboard(self, w, h, picture, after, bitmaps=()):
        """Waits for an enhanced metafile put on the clipboard after its sequence number was after; its facts,
        the metafile played into picture (and with bitmaps, two paths: the CF_DIB written into the first as a
        PPM, the "PNG" into the second)."""
        def read():
            result = run_windows("KELVO_CLIPBOARD_READER", w, h, "%06X" % GROUND, windows_path(picture),
                                 *map(windows_path, bitmaps), check=False)
            found = facts(result.stdout)
            return found if result.returncode == 0 and int(found["sequence"][0]) > after else None

        return wait_until(read, 30, "an enhanced metafile put on the clipboard", interval=0.2)

    def check_bitmaps(self, found, dib_path, png_path, w, h, reference, ratio=1):
        """The CF_DIB and the "PNG" on the clipboard: the raster core's drawing of the view at the ratio (as the
        hardcopy reference draws it: the copy's own pixels), on white and on a transparent ground."""
        self.assertIn(str(CF_DIB), found["formats"])
        self.assertIn(found["png-format"][0], found["formats"])
        folder = os.path.dirname(dib_path)
        on_white = os.path.join(folder, "reference-white.ppm")
        run_windows("KELVO_HARDCOPY_REFERENCE", w, h, "%06X" % WHITE, "%06X" % RED, *reference,
                    windows_path(on_white), ratio)
        dib, expected = read_ppm(dib_path), read_ppm(on_white)
        self.assertEqual(found["dib"], [str(w), str(h), "32", "0"], "32-bit BI_RGB, rows from the bottom")
        if dib.rgb != expected.rgb:
            print("dib:", save_artifact(dib, "clipboard-dib"), "reference:", save_artifact(expected, "dib-reference"),
                  file=sys.stderr)
        self.assertTrue(dib.rgb == expected.rgb, "the DIB is the raster core's drawing on white")

        # The PNG: transparent exactly where the drawing on the ground colour left the ground, elsewhere opaque and
        # the drawing's colour.
        on_ground = os.path.join(folder, "reference-ground.ppm")
        run_windows("KELVO_HARDCOPY_REFERENCE", w, h, "%06X" % GROUND, "%06X" % RED, *reference,
                    windows_path(on_ground), ratio)
        width, height, png = read_png(png_path)
        self.assertEqual((width, height), (w, h))
        want = [(0, 0) if p == GROUND else (p, 255) for p in read_ppm(on_ground).pixels()]
        wrong = [(i % w, i // w, got, expected) for i, (got, expected) in enumerate(zip(png, want))
                 if got != expected]
        self.assertEqual(wrong[:10], [], f"{len(wrong)} PNG pixels differ (x, y, (rgb, alpha), expected)")


class ClipboardTest(HardcopyCase):
    def test_copy_is_a_metafile_and_bitmaps_of_the_view_at_the_canvas_size(self):
        kelvo, window, w, h = self.start_on_picture()
        folder = self.folder()
        before = self.clipboard_sequence()
        key(window, "r", "f", "ctrl+c")
        played_path = os.path.join(folder, "played.ppm")
        bitmaps = (os.path.join(folder, "dib.ppm"), os.path.join(folder, "copy.png"))
        found = self.read_clipboard(w, h, played_path, before, bitmaps)

        self.assertIn(str(CF_ENHMETAFILE), found["formats"])
        # The frame: the canvas's size on the screen, in hundredths of a millimetre, from the screen's own figures.
        horzres, horzsize, vertres, vertsize = map(int, found["screen"])
        xres, yres = horzres / horzsize, vertres / vertsize
        self.assertEqual(list(map(int, found["frame"])),
                         [0, 0, math.trunc(w * 100 / xres), math.trunc(h * 100 / yres)])
        records = set(map(int, found["records"]))
        self.assertFalse(records & BITMAP_RECORDS, f"pixels in the picture: records {sorted(records)}")

        # Played at the canvas's size: the raster core's drawing of the fitted view on a new canvas of that size,
        # with its viewport by the hardcopy rule and a new canvas's star marks.
        view = fitted_window(w, h)
        viewport = hardcopy_viewport(w, h, w, h)
        reference_path = os.path.join(folder, "reference.ppm")
        run_windows("KELVO_HARDCOPY_REFERENCE", w, h, "%06X" % GROUND, "%06X" % RED, *map(repr, view),
                    *viewport, windows_path(reference_path))
        played, reference = read_ppm(played_path), read_ppm(reference_path)
        self.assertEqual((played.width, played.height), (w, h))
        far = within_a_pixel(played, reference)
        if far:
            print("played:", save_artifact(played, "clipboard-played"), "reference:",
                  save_artifact(reference, "clipboard-reference"), file=sys.stderr)
        self.assertEqual(far[:10], [], f"{len(far)} pixels off by more than a pixel (x, y, played, reference)")
        self.assertEqual(played.pixel(w // 2, h // 2), RED, "the box in the current colour")
        self.check_bitmaps(found, *bitmaps, w, h, [*map(repr, view), *viewport])

        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())


def on_page(page, sw, sh, window, shape):
    """Where a world rectangle (xmin, xmax, ymin, ymax) lands on the page rendered at DPI, cut to the viewport:
    (left, top, right, bottom) as continuous edges. page: the printer's device figures (printerFacts)."""
    tw, th, dpi_x, dpi_y, offset_x, offset_y = page[:6]
    xmin, xmax, ymin, ymax = window
    vx0, vx1, vy0, vy1 = hardcopy_viewport(sw, sh, tw, th)
    sx = (vx1 - vx0) / (xmax - xmin)
    sy = (vy1 - vy0) / (ymax - ymin)
    px0 = max(round_half_away(sx * shape[0] + vx0 - sx * xmin), vx0, 0)
    px1 = min(round_half_away(sx * shape[1] + vx0 - sx * xmin), vx1, tw - 1)
    py0 = max(round_half_away(sy * shape[2] + vy0 - sy * ymin), vy0, 0)
    py1 = min(round_half_away(sy * shape[3] + vy0 - sy * ymin), vy1, th - 1)
    row_top, row_bottom = th - 1 - py1, th - 1 - py0  # device rows count down from the printable area's top
    return ((offset_x + px0) * DPI / dpi_x, (offset_y + row_top) * DPI / dpi_y,
            (offset_x + px1 + 1) * DPI / dpi_x, (offset_y + row_bottom + 1) * DPI / dpi_y)


class PrintTest(PageAssertions, HardcopyCase):
    page_artifact = "wine-print-page"

    def test_print_is_one_job_with_the_view_centred_on_the_page(self):
        scheduler()
        device = facts(run_windows("KELVO_PRINTER_FACTS").stdout)
        page = list(map(int, device["page"]))
        kelvo, window, w, h = self.start_on_picture()

        pdfs_before, jobs_before = pdf_files(), len(page_log())
        key(window, "r", "f", "ctrl+p")
        pdf = wait_new_pdf(pdfs_before, timeout_s=60)
        jobs = wait_until(lambda: page_log()[jobs_before:], what="the job in the page log")
        self.assertEqual([job.title for job in jobs], ["kelvo.prn"], "one job, under its name")
        rendered = render_pdf(pdf, dpi=DPI)

        physical_width, physical_height = page[6] * DPI / page[2], page[7] * DPI / page[3]
        self.assertLessEqual(abs(rendered.width - physical_width), 1, "the printer's page size")
        self.assertLessEqual(abs(rendered.height - physical_height), 1, "the printer's page size")
        view = fitted_window(w, h)
        box = on_page(page, w, h, view, BOX)
        self.assertEdges(rendered, rendered.bbox(RED), box, "the red box")
        self.assertEqual(rendered.pixel(int((box[0] + box[2]) / 2), int((box[1] + box[3]) / 2)), RED)
        # Nothing but the picture, the box and the disc: white everywhere else.
        self.assertEdges(rendered, rendered.bbox(lambda p: p != WHITE), on_page(page, w, h, view, PICTURE),
                         "the picture")

        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def test_without_a_scheduler_nothing_happens(self):
        folder = self.folder()
        shutil.copy(os.path.join(source_dir(), "kelvo.led"), folder)
        pdfs_before = pdf_files() if os.environ.get("KELVO_PDF_DIR") else []
        jobs_before = len(page_log()) if os.environ.get("KELVO_PAGE_LOG") else 0
        kelvo, window, w, h = self.start_on_picture(
            cwd=folder, env={"CUPS_SERVER": os.path.join(folder, "no-such-scheduler.sock")})
        # Keys are handled one after another: a copy on the clipboard was made after Ctrl+P returned.
        before = self.clipboard_sequence()
        key(window, "ctrl+p", "ctrl+c")
        self.read_clipboard(w, h, os.path.join(self.folder(), "played.ppm"), before)
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())
        self.assertEqual(sorted(os.listdir(folder)), ["kelvo.led"], "no file written instead of printing")
        if os.environ.get("KELVO_PDF_DIR"):
            self.assertEqual(pdf_files(), pdfs_before)
        if os.environ.get("KELVO_PAGE_LOG"):
            self.assertEqual(len(page_log()), jobs_before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
