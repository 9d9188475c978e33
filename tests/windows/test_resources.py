#!/usr/bin/env python3
"""What kelvo.exe and its installer carry besides code, read back with the build machine's tools (wrestool from
icoutils, the toolchain's windres): kelvo.exe's icon at each size from 16 to 256 pixels, the largest stored as
PNG; its manifest (UTF-8 code page, DPI awareness); its version resource's texts against LICENSE, the
metainfo and the installer's own; and the installer's manifest, which asks for no elevation (Wine has no
elevation prompt to show that)."""

import os
import re
import unittest

from kelvo_windows import ICON_GROUP, MANIFEST, icon_images, resource, version_resource

SOURCE = os.environ["KELVO_SOURCE_DIR"]
PROGRAM = os.environ["KELVO_BINARY"]
INSTALLER = os.environ["KELVO_INSTALLER"]
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class ResourcesTest(unittest.TestCase):
    def test_icon_holds_every_size_the_largest_as_png(self):
        images = icon_images(resource(PROGRAM, ICON_GROUP))
        for image in images:
            self.assertEqual(image.width, image.height, "a square image")
        self.assertEqual(sorted(image.width for image in images), ICON_SIZES)
        self.assertEqual(sorted(image.width for image in images if image.data[:8] == PNG_SIGNATURE), [256],
                         "PNG only at 256 pixels")

    def test_program_manifest_keeps_utf8_and_dpi_awareness(self):
        manifest = resource(PROGRAM, MANIFEST).decode("utf-8")
        self.assertRegex(manifest, r"<activeCodePage[^>]*>UTF-8</activeCodePage>")
        self.assertRegex(manifest, r"<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>")

    def test_version_texts(self):
        with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
            licence = f.read()
        with open(os.path.join(SOURCE, "data", "io.github.kelvo.Kelvo.metainfo.xml"), encoding="utf-8") as f:
            summary = re.search(r"<summary>([^<]+)</summary>", f.read()).group(1)
        self.assertTrue(licence.startswith("MIT License\n"))
        self.assertIn("Copyright (c) 2026 the kelvo developers\n", licence)
        _, texts = version_resource(PROGRAM)
        self.assertEqual(texts.get("ProductName"), "kelvo")
        self.assertEqual(texts.get("LegalCopyright"), "Copyright (c) 2026 the kelvo developers; MIT licence")
        self.assertEqual(texts.get("CompanyName"), "the kelvo developers")
        self.assertEqual(texts.get("FileDescription"), summary)
        self.assertEqual(texts.get("OriginalFilename"), "kelvo.exe")
        _, setup = version_resource(INSTALLER)
        for name in ("ProductName", "LegalCopyright", "CompanyName"):
            self.assertEqual(setup.get(name), texts.get(name), f"the installer's {name}")

    def test_installer_asks_for_no_elevation(self):
        manifest = resource(INSTALLER, MANIFEST).decode("utf-8")
        levels = re.findall(r'<requestedExecutionLevel level="(\w+)"', manifest)
        self.assertEqual(levels, ["asInvoker"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
