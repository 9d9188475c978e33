#!/usr/bin/env python3
"""A storm of unusable interface descriptions against the built program on a real X display: for each, the
alarm and nothing else on the screen, its one button reading " OK " where its text can be read, and exit status
1 once the user dismisses it; in the sanitized build, no sanitizer report and no leak on the way out."""

import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kelvo_x11 import X11TestCase, key, source_dir, timeout, wait_until  # noqa: E402
from sanitizers import sanitizer_report  # noqa: E402

ALARM_TITLE = "Erro no arquivo kelvo.led!"


def good_description():
    with open(os.path.join(source_dir(), "kelvo.led"), encoding="utf-8") as f:
        return f.read()


def button_texts(title):
    """The texts of the buttons of the window with this title, as the Windows build's reader (KELVO_BUTTON_TEXTS,
    run through KELVO_LAUNCHER) gives them. Linux has no reader: Qt's buttons are no windows of their own."""
    reader = os.environ["KELVO_BUTTON_TEXTS"]
    command = [*shlex.split(os.environ.get("KELVO_LAUNCHER", "")), reader, title]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout(30))
    if result.returncode != 0:
        raise AssertionError(f"{reader} failed: {result.stderr.decode(errors='replace')}")
    return [line.rstrip("\r") for line in result.stdout.decode().split("\n")[:-1]]


def cases():
    """Name -> the bytes of kelvo.led, None for no file, or a callable that makes kelvo.led in a folder."""
    good = good_description().encode()
    noise = random.Random(20260611)
    return {
        "no file": None,
        "a folder named kelvo.led": lambda folder: os.mkdir(os.path.join(folder, "kelvo.led")),
        "empty": b"",
        "wrong kinds": re.sub(rb"\bdatascreen = CANVAS", b"datascreen = LABEL", good),
        "unterminated string": good.replace(b'TITLE="kelvo"', b'TITLE="kelvo'),
        "a name defined nowhere, 5000 characters long": good.replace(b"topmsg, datascreen",
                                                                     b"topmsg, datascreen, " + b"n" * 5000),
        "a cycle": good + b"\nloop = VBOX(again)\nagain = HBOX(LABEL, loop)\n",
        "nested 101 deep": b"main = DIALOG(" + b"VBOX(" * 99 + b"LABEL" + b")" * 100 + b"\n",
        "saved as UTF-16 (Notepad's Unicode)": good.decode().encode("utf-16"),
        "64 KB of random bytes": bytes(noise.randrange(256) for _ in range(65536)),
        "100,000 labels and no dialog": b"".join(b"l%d = LABEL\n" % i for i in range(100000)),
    }


class BrokenDescriptionTest(X11TestCase):
    def test_each_gives_the_alarm_alone_and_status_1(self):
        for name, content in cases().items():
            with self.subTest(case=name):
                folder = tempfile.mkdtemp(prefix="kelvo-broken-")
                self.addCleanup(shutil.rmtree, folder)
                if callable(content):
                    content(folder)
                elif content is not None:
                    with open(os.path.join(folder, "kelvo.led"), "wb") as f:
                        f.write(content)
                kelvo = self.start(cwd=folder)
                alarm = kelvo.window(name=f"^{re.escape(ALARM_TITLE)}$", timeout_s=30)
                self.assertEqual([w for w in kelvo.windows() if w != alarm], [], "only the alarm is shown")
                if os.environ.get("KELVO_BUTTON_TEXTS"):
                    read = []
                    try:
                        wait_until(lambda: read.append(button_texts(ALARM_TITLE)) or read[-1] == [" OK "], 10,
                                   "the alarm's one button to read ' OK '")
                    except TimeoutError as e:
                        self.fail(f"{e}; it reads {read[-1]}")
                key(alarm, "Return")
                self.assertEqual(kelvo.wait_exit(timeout_s=30), 1, kelvo.describe())
                self.assertEqual(sanitizer_report(kelvo.stderr_lines()), "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
