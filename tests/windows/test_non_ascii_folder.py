#!/usr/bin/env python3
"""kelvo.exe in a folder whose name is not ASCII: it finds the description beside itself there, and one in such a
working folder, and opens its dialog (the manifest's UTF-8 code page and the UTF-8 paths of the kit). The
description in the working folder gives the dialog a caption that is not ASCII either, read back from the window:
the kit's texts reach Windows as the UTF-16 of their UTF-8."""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
from kelvo_x11 import X11TestCase, key, source_dir  # noqa: E402

FOLDER = "pasta-ção-ü"
TITLE = "kelvo ção ü"


class NonAsciiFolderTest(X11TestCase):
    def setUp(self):
        super().setUp()
        self.root = tempfile.mkdtemp(prefix="kelvo-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.folder = os.path.join(self.root, FOLDER)
        os.mkdir(self.folder)
        self.description = os.path.join(source_dir(), "kelvo.led")

    def opens_and_quits(self, binary, cwd, title="kelvo"):
        kelvo = self.start(binary=binary, cwd=cwd)
        window = kelvo.window(name=f"^{re.escape(title)}$")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def test_description_beside_the_program(self):
        binary = shutil.copy(os.environ["KELVO_BINARY"], self.folder)
        shutil.copy(self.description, self.folder)
        empty = os.path.join(self.root, "empty")
        os.mkdir(empty)
        self.opens_and_quits(binary, empty)

    def test_description_in_the_working_folder(self):
        with open(self.description, encoding="utf-8") as f:
            text, titled = re.subn(r'TITLE="kelvo"', f'TITLE="{TITLE}"', f.read())
        self.assertEqual(titled, 1, "kelvo.led should give the dialog the title \"kelvo\" once")
        with open(os.path.join(self.folder, "kelvo.led"), "w", encoding="utf-8") as f:
            f.write(text)
        self.opens_and_quits(os.environ["KELVO_BINARY"], self.folder, TITLE)


if __name__ == "__main__":
    unittest.main(verbosity=2)
