#!/usr/bin/env python3
"""The version is CMake's project() version everywhere it shows: the program's --version, debian/changelog
(whose newest entry also dates the metainfo's release), the AppStream metainfo's newest release, and on Windows
the version resources of kelvo.exe and of its installer, whose name carries it too, and kelvo.exe's manifest
(the Windows build's wine_installer test checks the version the installer registers). And the install step
(scripts/install-deps.sh) names every package that the Debian package build needs.

The Windows build is the one scripts/build-windows.sh makes: build-windows/, or $KELVO_WINDOWS_BUILD_DIR."""

import email.utils
import os
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

SOURCE = os.environ["KELVO_SOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "tests", "windows"))
from kelvo_windows import MANIFEST, resource, version_resource  # noqa: E402

VERSION = os.environ["KELVO_VERSION"]
APP_ID = "io.github.kelvo.Kelvo"
WINDOWS_BUILD = os.environ.get("KELVO_WINDOWS_BUILD_DIR") or os.path.join(SOURCE, "build-windows")


def read(relative):
    with open(os.path.join(SOURCE, relative), encoding="utf-8") as f:
        return f.read()


def changelog_head():
    """(package, version, date as YYYY-MM-DD) of debian/changelog's newest entry."""
    text = read("debian/changelog")
    head = re.match(r"(\S+) \(([^)]+)\) ", text)
    trailer = re.search(r"^ -- .+?  (.+)$", text, re.M)
    when = email.utils.parsedate_to_datetime(trailer.group(1))
    return head.group(1), head.group(2), when.strftime("%Y-%m-%d")


def windows_versions(path):
    """(FILEVERSION, PRODUCTVERSION, FileVersion, ProductVersion) of a Windows program's version resource, read
    back by the toolchain's windres: the numbers as "0.1.0.0", the texts as they stand."""
    numbers, texts = version_resource(path)
    return (numbers.get("FILEVERSION"), numbers.get("PRODUCTVERSION"), texts.get("FileVersion"),
            texts.get("ProductVersion"))


class MetadataTest(unittest.TestCase):
    def test_program_says_the_cmake_version(self):
        result = subprocess.run([os.environ["KELVO_BINARY"], "--version"], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=30,
                                env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
        self.assertEqual((result.returncode, result.stdout), (0, f"kelvo {VERSION}\n"), result.stderr)

    def test_debian_changelog_has_the_cmake_version(self):
        package, version, _ = changelog_head()
        self.assertEqual(package, "kelvo")
        self.assertEqual(version, VERSION, "debian/changelog's newest entry against project() in CMakeLists.txt")

    def test_metainfo_release_has_the_cmake_version_and_the_changelog_date(self):
        root = ElementTree.parse(os.path.join(SOURCE, "data", f"{APP_ID}.metainfo.xml")).getroot()
        newest = root.find("releases/release")
        self.assertEqual(newest.get("version"), VERSION, "the metainfo's newest release against project()")
        self.assertEqual(newest.get("date"), changelog_head()[2], "the release date against debian/changelog")

    def test_windows_program_and_installer_carry_the_cmake_version(self):
        four = ".".join((VERSION.split(".") + ["0"] * 4)[:4])
        programs = {"kelvo.exe": os.path.join(WINDOWS_BUILD, "kelvo.exe"),
                    "the installer": os.path.join(WINDOWS_BUILD, f"kelvo-{VERSION}-setup.exe")}
        for what, path in programs.items():
            with self.subTest(program=what):
                self.assertTrue(os.path.isfile(path), f"no {path}: build it with scripts/build-windows.sh")
                self.assertEqual(windows_versions(path), (four, four, VERSION, VERSION),
                                 f"{what}'s version resource against project()")
        manifest = resource(programs["kelvo.exe"], MANIFEST).decode("utf-8")
        identity = re.search(r"<assemblyIdentity [^>]*\bversion=\"([^\"]*)\"", manifest)
        self.assertEqual(identity and identity.group(1), four, "kelvo.exe's manifest against project()")

    def test_install_step_names_every_build_dependency(self):
        control = read("debian/control")
        field = re.search(r"^Build-Depends:(.*?)^\S", control, re.S | re.M).group(1)
        needed = {re.match(r"\s*([a-z0-9][a-z0-9+.-]+)", d).group(1) for d in field.split(",") if d.strip()}
        script = read("scripts/install-deps.sh")
        # The array of the whole install (the Windows group's array is named windows_packages).
        listed = set(re.findall(r"[a-z0-9][a-z0-9+.-]+",
                                re.search(r"^packages=\((.*?)\n\)", script, re.S | re.M).group(1)))
        self.assertEqual(sorted(needed - listed - {"debhelper-compat"}), [],
                         "packages of debian/control's Build-Depends missing from scripts/install-deps.sh")
        self.assertIn("debhelper", listed)


if __name__ == "__main__":
    unittest.main(verbosity=2)
