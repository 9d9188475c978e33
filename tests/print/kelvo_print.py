"""Helpers for the print tests: the private print scheduler that scripts/test-env.sh starts.

That scheduler (CUPS_SERVER, a socket in a temporary folder) has one queue, PDF, a cups-pdf printer, as its
default; the machine's own printers are not seen. Environment:
    CUPS_SERVER       the scheduler's socket
    KELVO_PDF_DIR     where the PDF queue writes each job as <title>...job_<id>.pdf (mode 600)
    KELVO_PAGE_LOG    the page log: one line per finished job, "PDF <id> <user> [<time>] total <n> <title>"
    KELVO_NO_CUPS     set when no scheduler could be started (not root, no sudo)

    before = pdf_files()
    ...the program prints...
    wait_queue_empty()
    pdf = wait_new_pdf(before)
    page = render_pdf(pdf, dpi=50)              # kelvo_x11.Image of the first page
    titles = [job.title for job in page_log()]

    class PrintTest(PageAssertions, X11TestCase):
        page_artifact = "print-page"            # the name a failing page is kept under
        ...     self.assertEdges(page, page.bbox(RED), (left, top, right, bottom), "the red box")
"""

import collections
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from kelvo_x11 import DEFAULT_TIMEOUT, Image, save_artifact, timeout, wait_until  # noqa: E402

Job = collections.namedtuple("Job", "printer id user title")


def scheduler():
    """The private scheduler's socket; raises when the tests run without one."""
    if os.environ.get("KELVO_NO_CUPS"):
        raise RuntimeError("no print scheduler: scripts/test-env.sh starts one as root or through sudo")
    server = os.environ.get("CUPS_SERVER", "")
    if not server or not os.environ.get("KELVO_PDF_DIR"):
        raise RuntimeError("CUPS_SERVER/KELVO_PDF_DIR unset: run the tests through scripts/test.sh")
    return server


def lpstat(*args):
    result = subprocess.run(["lpstat", *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout(10))
    return result.stdout.decode(errors="replace")


def queue_empty():
    return lpstat("-o").strip() == ""


def wait_queue_empty(timeout_s=DEFAULT_TIMEOUT):
    """Waits until no job is pending or printing."""
    wait_until(queue_empty, timeout_s, "an empty print queue")


def pdf_files():
    """The PDFs the PDF queue has written so far."""
    folder = os.environ["KELVO_PDF_DIR"]
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".pdf"))


def wait_new_pdf(before, timeout_s=DEFAULT_TIMEOUT):
    """Waits for one PDF that was not among before and whose writing has ended (the queue is empty);
    returns its path."""
    def new():
        files = [f for f in pdf_files() if f not in before]
        return files if files and queue_empty() else None

    files = wait_until(new, timeout_s, "a new PDF from the PDF queue")
    if len(files) != 1:
        raise AssertionError(f"expected one new PDF, found {files}")
    return files[0]


def page_log():
    """The finished jobs, oldest first."""
    path = os.environ["KELVO_PAGE_LOG"]
    if not os.path.exists(path):
        return []
    jobs = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"(\S+) (\d+) (\S+) \[[^\]]*\] \S+ \S+ (.*)$", line.rstrip("\n"))
            if m:
                jobs.append(Job(m.group(1), int(m.group(2)), m.group(3), m.group(4)))
    return jobs


def render_pdf(path, dpi=50):
    """The PDF's first page as an Image, rendered by pdftoppm."""
    result = subprocess.run(["pdftoppm", "-r", str(dpi), "-f", "1", "-l", "1", "-singlefile", path],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout(60))
    if result.returncode != 0:
        raise RuntimeError(f"pdftoppm {path}: {result.stderr.decode(errors='replace')}")
    return Image.from_ppm(result.stdout)


class PageAssertions:
    """Checks of a page rendered at 50 dpi, for a test case that names page_artifact."""
    page_artifact = "page"

    def assertEdges(self, page, seen, want, what):
        """seen, a bounding box (left, top, width, height) or None, against the edges want (left, top, right,
        bottom). Rendering at 50 dpi smears each edge over a pixel, and an outline drawn over an edge darkens the
        outermost one: edges agree to within 2 rendered pixels."""
        self.assertIsNotNone(seen, f"{what} on the page")
        left, top, width, height = seen
        for name, edge, expected in [("left", left, want[0]), ("top", top, want[1]), ("right", left + width, want[2]),
                                     ("bottom", top + height, want[3])]:
            if abs(edge - expected) > 2:
                print("page:", save_artifact(page, self.page_artifact), file=sys.stderr)
            self.assertLessEqual(abs(edge - expected), 2, f"{what}: {name} edge at {edge}, expected {expected:.1f}")
