#!/usr/bin/env python3
"""`cmake --install` into a temporary prefix, as a user installs kelvo without a package: the files it puts
there and nothing else (no tests), each checked by its ecosystem's validator (desktop-file-validate,
appstreamcli, man), --version and --help without a display, and the installed program started from an empty
folder on the X display, once where it was installed and once after the whole prefix has been moved."""

import os
import shutil
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import (APP_ID, INSTALLED, ICON_SIZES, check_options, check_shows_picture,  # noqa: E402
                       check_working_folder_first, png_size, run, version)
from kelvo_x11 import X11TestCase  # noqa: E402



def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def no_problems(output, prefixes):
    return [line for line in output.splitlines() if line.lstrip().startswith(prefixes)]


class InstallTest(X11TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="kelvo-install-")
        cls.prefix = os.path.join(cls.tmp, "prefix")
        result = run([os.environ["CMAKE_COMMAND"], "--install", os.environ["KELVO_BUILD_DIR"],
                      "--prefix", cls.prefix])
        if result.returncode != 0:
            raise RuntimeError(f"cmake --install failed:\n{result.stdout}\n{result.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_1_installs_these_files_and_no_test(self):
        self.assertEqual(files_under(self.prefix), INSTALLED)
        self.assertTrue(os.access(self.path("bin/kelvo"), os.X_OK))
        with open(self.path("share/kelvo/kelvo.led"), "rb") as installed, \
                open(os.path.join(os.environ["KELVO_SOURCE_DIR"], "kelvo.led"), "rb") as source:
            self.assertEqual(installed.read(), source.read())

    def test_2_desktop_entry(self):
        entry = self.path(f"share/applications/{APP_ID}.desktop")
        result = run(["desktop-file-validate", entry])
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        with open(entry, encoding="utf-8") as f:
            fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(fields["Exec"].split()[0], "kelvo", "starts the installed program by its name")
        self.assertEqual(fields["Icon"], APP_ID, "names the installed icon")
        self.assertEqual(fields["Type"], "Application")

    def test_3_metainfo(self):
        metainfo = self.path(f"share/metainfo/{APP_ID}.metainfo.xml")
        result = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        output = result.stdout + result.stderr
        self.assertEqual(result.returncode, 0, output)
        self.assertEqual(no_problems(output, ("E:", "W:")), [], output)
        # The tree as a whole: the metainfo's launchable finds the desktop entry, which finds its icon.
        result = run(["appstreamcli", "validate-tree", "--no-net", self.prefix])
        output = result.stdout + result.stderr
        self.assertEqual(result.returncode, 0, output)
        self.assertEqual(no_problems(output, ("E:", "W:")), [], output)

        root = ElementTree.parse(metainfo).getroot()
        self.assertEqual(root.findtext("id"), APP_ID)
        self.assertEqual(root.findtext("project_license"), "MIT")
        self.assertEqual(root.find("launchable").text, f"{APP_ID}.desktop")
        self.assertEqual(root.find("releases/release").get("version"), version())
        self.assertTrue(root.findall("keywords/keyword"))

    def test_4_man_page(self):
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
        env.pop("MANPAGER", None)
        env.pop("PAGER", None)
        result = run(["man", "--warnings", "-l", self.path("share/man/man1/kelvo.1")], env=env)
        # man exits 0 even when groff warns: its error output must be empty.
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        text = result.stdout
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "MOUSE", "FILES", "EXIT STATUS"):
            self.assertIn(f"\n{heading}\n", text)
        self.assertIn(f"kelvo {version()}", text)
        self.assertIn("../share/kelvo/kelvo.led", text)

    def test_5_icons(self):
        svg = self.path(f"share/icons/hicolor/scalable/apps/{APP_ID}.svg")
        self.assertEqual(ElementTree.parse(svg).getroot().tag, "{http://www.w3.org/2000/svg}svg")
        for n in ICON_SIZES:
            self.assertEqual(png_size(self.path(f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")), (n, n))

    def test_6_runs_and_runs_again_when_moved(self):
        check_options(self, self.path("bin/kelvo"), self.path("share/kelvo/kelvo.led"))
        check_shows_picture(self, self.path("bin/kelvo"))
        check_working_folder_first(self, self.path("bin/kelvo"))

        moved = os.path.join(self.tmp, "moved", "elsewhere")
        os.makedirs(os.path.dirname(moved))
        os.rename(self.prefix, moved)
        self.addCleanup(os.rename, moved, self.prefix)
        check_options(self, os.path.join(moved, "bin/kelvo"), os.path.join(moved, "share/kelvo/kelvo.led"))
        check_shows_picture(self, os.path.join(moved, "bin/kelvo"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
