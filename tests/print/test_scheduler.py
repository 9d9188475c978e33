#!/usr/bin/env python3
"""The test environment's own print scheduler: private, with the PDF queue as its default, and a job sent to
it comes out as a PDF that shows what was printed and is logged under its title."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_print import lpstat, page_log, pdf_files, render_pdf, scheduler, wait_new_pdf  # noqa: E402
from kelvo_x11 import timeout  # noqa: E402

# One page with a black square from 72 to 144 points on both axes, counted from the bottom left.
SQUARE_PS = b"%!PS\nnewpath 72 72 moveto 144 72 lineto 144 144 lineto 72 144 lineto closepath fill\nshowpage\n"


class SchedulerTest(unittest.TestCase):
    def setUp(self):
        self.server = scheduler()

    def test_private_scheduler_with_pdf_default(self):
        self.assertIn("scheduler is running", lpstat("-r"))
        self.assertNotEqual(self.server, "/run/cups/cups.sock")
        self.assertEqual(lpstat("-d").strip(), "system default destination: PDF")
        printers = [line.split()[1] for line in lpstat("-p").splitlines() if line.startswith("printer ")]
        self.assertEqual(printers, ["PDF"], "only the test queue is seen")

    def test_job_lands_as_pdf_under_its_title(self):
        before = pdf_files()
        subprocess.run(["lp", "-t", "kelvo.prn"], input=SQUARE_PS, stdout=subprocess.DEVNULL, check=True, timeout=timeout(10))
        pdf = wait_new_pdf(before)
        with open(pdf, "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-")
        self.assertEqual(page_log()[-1].title, "kelvo.prn")

        # At 72 dpi one point is one pixel: the square covers x 72..144 and the same height from the bottom.
        page = render_pdf(pdf, dpi=72)
        bottom = page.height - 1
        self.assertEqual(page.pixel(108, bottom - 108), 0x000000, "inside the square")
        for x, y in [(60, bottom - 108), (156, bottom - 108), (108, bottom - 60), (108, bottom - 156)]:
            self.assertEqual(page.pixel(x, y), 0xFFFFFF, f"outside the square at {x}, {y}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
