#!/usr/bin/env python3
"""What kelvo.exe and its installer carry besides code, read back with the build machine's tools (wrestool from
icoutils, the toolchain's windres): kelvo.exe's icon at each size from 16 to 256 pixels, the largest stored as
PNG; its manifest (UTF-8 code page, DPI awareness); its version resource's texts against LICENSE, the
metainfo and the installer's own; and the installer's manifest, which asks for no elevation (Wine has no
elevation prompt to show that)."""

import os
import re
import struct
import subprocess
import unittest

SOURCE = os.environ["KELVO_SOURCE_DIR"]
PROGRAM = os.environ["KELVO_BINARY"]
INSTALLER = os.environ["KELVO_INSTALLER"]
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def resource(path, kind):
    """The raw bytes of the first resource of this type; for an icon group (14) the whole .ico file."""
    args = ["wrestool", "-x", "-t", str(kind), path] + (["--raw"] if kind != 14 else [])
    return subprocess.run(args, stdout=subprocess.PIPE, check=True, timeout=60).stdout


def version_texts(path):
    """The version resource's string values, as windres reads them back."""
    rc = subprocess.run(["x86_64-w64-mingw32-windres", "-i", path, "-O", "rc"], stdout=subprocess.PIPE,
                        check=True, timeout=60).stdout.decode("utf-8", "replace")
    return dict(re.findall(r'^\s*VALUE "(\w+)", "([^"]*)"\s*$', rc, re.M))


def icon_images(ico):
    """(size, stored as PNG) of each image of an .ico file; a size of 0 in its directory means 256."""
    _, kind, count = struct.unpack_from("<HHH", ico, 0)
    assert kind == 1, "an icon file"
    images = []
    for i in range(count):
        width, height, _, _, _, _, _, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        assert width == height, f"a square image, not {width} x {height}"
        images.append((width or 256, ico[offset:offset + 8] == PNG_SIGNATURE))
    return images


class ResourcesTest(unittest.TestCase):
    def test_icon_holds_every_size_the_largest_as_png(self):
        images = icon_images(resource(PROGRAM, 14))
        self.assertEqual(sorted(size for size, _ in images), ICON_SIZES)
        self.assertEqual(sorted(size for size, png in images if png), [256], "PNG only at 256 pixels")

    def test_program_manifest_keeps_utf8_and_dpi_awareness(self):
        manifest = resource(PROGRAM, 24).decode("utf-8")
        self.assertRegex(manifest, r"<activeCodePage[^>]*>UTF-8</activeCodePage>")
        self.assertRegex(manifest, r"<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>")

    def test_version_texts(self):
        with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
            licence = f.read()
        with open(os.path.join(SOURCE, "data", "io.github.kelvo.Kelvo.metainfo.xml"), encoding="utf-8") as f:
            summary = re.search(r"<summary>([^<]+)</summary>", f.read()).group(1)
        self.assertTrue(licence.startswith("MIT License\n"))
        self.assertIn("Copyright (c) 2026 the kelvo developers\n", licence)
        texts = version_texts(PROGRAM)
        self.assertEqual(texts.get("ProductName"), "kelvo")
        self.assertEqual(texts.get("LegalCopyright"), "Copyright (c) 2026 the kelvo developers; MIT licence")
        self.assertEqual(texts.get("CompanyName"), "the kelvo developers")
        self.assertEqual(texts.get("FileDescription"), summary)
        self.assertEqual(texts.get("OriginalFilename"), "kelvo.exe")
        setup = version_texts(INSTALLER)
        for name in ("ProductName", "LegalCopyright", "CompanyName"):
            self.assertEqual(setup.get(name), texts.get(name), f"the installer's {name}")

    def test_installer_asks_for_no_elevation(self):
        manifest = resource(INSTALLER, 24).decode("utf-8")
        levels = re.findall(r'<requestedExecutionLevel level="(\w+)"', manifest)
        self.assertEqual(levels, ["asInvoker"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
