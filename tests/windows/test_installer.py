#!/usr/bin/env python3
"""kelvo's installer (kelvo-<version>-setup.exe) and its uninstaller under Wine, each run silently (/S) in a
Wine prefix of this test's own, made by scripts/wine-prefix.sh like the test run's: what an install leaves (the
zip's files, the Start-menu shortcut, the entry in the list of installed apps), the installed program started
from another folder and through its shortcut, an install over an altered one, and an uninstall that removes all
of it but a file the user put in the folder; on Windows 8.1 (Wine's "win81", in a prefix of its own), a refusal
and nothing installed."""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
from kelvo_x11 import (X11TestCase, close_window, find_windows, key, screenshot, source_dir, timeout,  # noqa: E402
                       wait_for_window, wait_until)
from kelvo_picture import GREY, dark, fitted_window, picture, wait_for_canvas  # noqa: E402

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\kelvo"
UNINSTALLER = "uninstall.exe"
VERSION = os.environ["KELVO_VERSION"]


def read_shortcut(path):
    """The target, working folder and icon location of a shell link (.lnk): the link's local base path and its
    string data, as the shell link format lays them out."""
    with open(path, "rb") as f:
        data = f.read()
    flags, = struct.unpack_from("<I", data, 20)
    pos = 0x4C
    if flags & 0x01:  # an item id list: skipped
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    target = None
    if flags & 0x02:  # link info, with the target's local path
        size, _, info_flags, _, base = struct.unpack_from("<5I", data, pos)
        if info_flags & 1:
            target = data[pos + base:data.index(b"\0", pos + base)].decode("latin-1")
        pos += size
    strings = {}
    for bit, name in ((0x04, "name"), (0x08, "relative path"), (0x10, "working folder"), (0x20, "arguments"),
                      (0x40, "icon")):
        if flags & bit:
            count, = struct.unpack_from("<H", data, pos)
            pos += 2
            # Wine counts the closing NUL in.
            strings[name] = data[pos:pos + 2 * count].decode("utf-16-le").rstrip("\0")
            pos += 2 * count
    return target, strings.get("working folder"), strings.get("icon")


class PrefixCase(X11TestCase):
    """The tests of a class share a Wine prefix of their own, of the Windows version named: Windows 10 unless
    told otherwise (a new prefix of Debian's Wine 8 says Windows 7, 6.1.7601, which the installer refuses)."""
    windows_version = "win10"

    @classmethod
    def setUpClass(cls):
        cls.setup = os.environ["KELVO_INSTALLER"]
        if not os.path.isfile(cls.setup):
            raise AssertionError(f"no {cls.setup}: build it with scripts/build-windows.sh")
        # In the test run's temporary folder, which goes at its end even if this test is killed.
        cls.root = tempfile.mkdtemp(prefix="kelvo-installer-", dir=os.environ.get("KELVO_TEST_TMP"))
        cls.env = dict(os.environ, WINEPREFIX=os.path.join(cls.root, "wine"))
        log = os.path.join(cls.root, "prefix.log")
        # The script keeps the prefix's wineserver running for good; restarted to outlast its last program by
        # 15 s only, it cannot outlive a test that is killed. Its services start with the log as their output.
        make = r"""say() { echo "$*"; }
                   source "$1" && start_wine && wineserver -k && wineserver -w && wineserver -p15 &&
                   wine reg query 'HKCU\Software\Wine' </dev/null"""
        script = os.path.join(source_dir(), "scripts", "wine-prefix.sh")
        with open(log, "w") as out:
            # The 192 dpi prefix is left out: nothing here uses it.
            made = subprocess.run(["bash", "-c", make, "prefix", script],
                                  env=dict(cls.env, tmp=cls.root, KELVO_WINE_NO_192="1"), stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=subprocess.STDOUT, timeout=timeout(180))
        if made.returncode != 0:
            with open(log) as f:
                raise AssertionError(f"the Wine prefix could not be made:\n{f.read()}")
        cls.wine_text("reg", "add", r"HKCU\Software\Wine", "/v", "Version", "/d", cls.windows_version, "/f")

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["wineserver", "-k"], env=cls.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=timeout(30))
        subprocess.run(["wineserver", "-w"], env=cls.env, stdin=subprocess.DEVNULL, timeout=timeout(30))
        shutil.rmtree(cls.root, ignore_errors=True)

    @classmethod
    def wine(cls, *args):
        return subprocess.run(["wine", *args], env=cls.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout(120))

    @classmethod
    def wine_text(cls, *args):
        result = cls.wine(*args)
        assert result.returncode == 0, f"wine {' '.join(args)}: {result.returncode} {result.stderr!r}"
        return result.stdout.decode().strip()

    @classmethod
    def unix_path(cls, windows_path):
        result = subprocess.run(["winepath", "-u", windows_path], env=cls.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=timeout(60), check=True)
        return result.stdout.decode().strip()

    def entry(self):
        """The values of the Uninstall entry, None when there is none."""
        result = self.wine("reg", "query", UNINSTALL_KEY)
        if result.returncode != 0:
            said = (result.stdout + result.stderr).decode(errors="replace")
            self.assertIn("Unable to find", said, "reg query fails only for want of the key")
            return None
        values = {}
        for line in result.stdout.decode().splitlines():
            m = re.match(r"\s+(\S+)\s+(REG_\w+)\s+(.*?)\s*$", line)
            if m:
                values[m.group(1)] = int(m.group(3), 16) if m.group(2) == "REG_DWORD" else m.group(3)
        return values


class OldWindowsTest(PrefixCase):
    """Windows 8.1, older than the 1703 update of Windows 10 whose functions kelvo.exe calls."""
    windows_version = "win81"

    def test_installer_refuses_and_installs_nothing(self):
        self.assertIn("6.3.9600", self.wine_text("cmd", "/c", "ver"), "the prefix's Windows is 8.1")
        local = self.wine_text("cmd", "/c", r"echo %LOCALAPPDATA%")
        programs = self.unix_path(self.wine_text("cmd", "/c", r"echo %APPDATA%") +
                                  r"\Microsoft\Windows\Start Menu\Programs")
        result = self.wine(self.setup, "/S")
        self.assertNotEqual(result.returncode, 0, "the silent installer's status")
        self.assertIsNone(self.entry(), "no Uninstall entry")
        self.assertFalse(os.path.exists(self.unix_path(local + r"\Programs\kelvo")), "no install folder")
        self.assertFalse(os.path.exists(os.path.join(programs, "kelvo.lnk")), "no shortcut")


class InstallerTest(PrefixCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        with zipfile.ZipFile(os.environ["KELVO_ZIP"]) as z:
            cls.files = {name: z.read(name) for name in z.namelist()}
        cls.programs_folder = cls.unix_path(cls.wine_text("cmd", "/c", r"echo %APPDATA%") +
                                            r"\Microsoft\Windows\Start Menu\Programs")
        cls.default_folder = cls.wine_text("cmd", "/c", r"echo %LOCALAPPDATA%") + r"\Programs\kelvo"
        cls.shortcut = os.path.join(cls.programs_folder, "kelvo.lnk")

    def setUp(self):
        super().setUp()
        self.assertIsNone(self.entry(), "nothing installed before the test")
        self.assertFalse(os.path.exists(self.shortcut))
        self.addCleanup(self.uninstall_left_over)

    def uninstall_left_over(self):
        """After a failure: what the test left installed goes, so that the next test starts as this one did."""
        entry = self.entry()
        if entry:
            self.wine(os.path.join(self.unix_path(entry["InstallLocation"]), UNINSTALLER), "/S")
            wait_until(lambda: self.entry() is None, 60, "the left-over install to go", interval=0.5)

    def install(self, folder=None):
        args = ["/S"] + ([f"/D={folder}"] if folder else [])
        result = self.wine(self.setup, *args)
        self.assertEqual(result.returncode, 0, f"the installer {args}: {result.stderr!r}")

    def uninstall(self, folder):
        """Runs the uninstaller silently. It hands over to a copy of itself and returns at once: waits for the
        entry to go, the last thing it removes."""
        result = self.wine(os.path.join(self.unix_path(folder), UNINSTALLER), "/S")
        self.assertEqual(result.returncode, 0, f"the uninstaller: {result.stderr!r}")
        wait_until(lambda: self.entry() is None, 60, "the uninstaller to remove the Uninstall entry", interval=0.5)

    def check_installed(self, folder):
        """The zip's files and the uninstaller in the folder, the shortcut and the entry naming that folder."""
        unix_folder = self.unix_path(folder)
        for name, data in self.files.items():
            with open(os.path.join(unix_folder, name), "rb") as f:
                self.assertTrue(f.read() == data, f"the installed {name} is the zip's")
        self.assertTrue(os.path.isfile(os.path.join(unix_folder, UNINSTALLER)))

        program = folder + r"\kelvo.exe"
        target, working_folder, icon = read_shortcut(self.shortcut)
        self.assertEqual((target, working_folder, icon), (program, folder, program), "the shortcut")

        entry = self.entry()
        self.assertIsNotNone(entry, "the Uninstall entry")
        uninstaller = f'"{folder}\\{UNINSTALLER}"'
        expected = {"DisplayName": "kelvo", "DisplayVersion": VERSION, "Publisher": "the kelvo developers",
                    "DisplayIcon": program, "InstallLocation": folder, "UninstallString": uninstaller,
                    "QuietUninstallString": uninstaller + " /S"}
        self.assertEqual({k: entry.get(k) for k in expected}, expected)
        # In KiB, the installed files' size: each file may round up by one.
        kib = sum(len(data) for data in self.files.values()) / 1024
        self.assertLessEqual(abs(entry.get("EstimatedSize", 0) - kib), len(self.files), "EstimatedSize")

    def check_removed(self, folder, kept=()):
        unix_folder = self.unix_path(folder)
        if kept:
            self.assertTrue(os.path.isdir(unix_folder), "the install folder stays with the user's files")
            self.assertEqual(sorted(os.listdir(unix_folder)), sorted(kept), "left in the install folder")
        else:
            self.assertFalse(os.path.exists(unix_folder), "the install folder is removed")
        self.assertFalse(os.path.exists(self.shortcut), "the shortcut is removed")
        self.assertIsNone(self.entry(), "the Uninstall entry is removed")

    def check_program_runs(self, binary, cwd):
        """The dialog opens on the start screen (the help text on the grey canvas), f shows the fitted picture
        and Ctrl+Q ends the program with status 0."""
        kelvo = self.start(binary=binary, cwd=cwd, env={"WINEPREFIX": self.env["WINEPREFIX"]})
        window = kelvo.window(name="^kelvo$", timeout_s=30)

        def help_screen():
            shot = screenshot(window)
            box = shot.region(GREY)
            if not box or box[2] * box[3] < shot.width * shot.height // 2:
                return None
            return box if shot.crop(*box).count(dark) > 0 else None

        canvas = wait_until(help_screen, what="the help screen on the canvas")
        _, _, w, h = canvas
        key(window, "f")
        wait_for_canvas(self, window, canvas, picture(w, h, fitted_window(w, h)), "the fitted picture")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0, kelvo.describe())

    def check_shortcut_opens_the_dialog(self, cwd):
        """The shortcut opened as the shell opens it (Wine's start resolves it, starts kelvo and returns): the
        dialog opens beside a console of its own, and its close control ends both. (The console, opened last,
        keeps the keyboard: without a window manager a key would not reach the dialog.)"""
        opener = self.start(binary="start", args=("/unix", self.shortcut), cwd=cwd,
                            env={"WINEPREFIX": self.env["WINEPREFIX"]})
        window = wait_for_window(name="^kelvo$", timeout_s=30)
        self.assertEqual(opener.wait_exit(timeout_s=30), 0, opener.describe())
        wait_for_window(name=r"\\kelvo\.exe$")
        close_window(window)
        wait_until(lambda: not find_windows(name="kelvo"), what="the dialog and its console to close")

    def test_install_start_and_uninstall(self):
        self.install()
        folder = self.default_folder
        self.check_installed(folder)

        elsewhere = os.path.join(self.root, "elsewhere")
        os.makedirs(elsewhere, exist_ok=True)
        self.check_program_runs(os.path.join(self.unix_path(folder), "kelvo.exe"), elsewhere)
        self.check_shortcut_opens_the_dialog(elsewhere)

        self.uninstall(folder)
        self.check_removed(folder)

    def test_install_over_an_altered_install_and_keep_the_user_file(self):
        # Wine quotes an argument with a space, and the installer takes /D= only unquoted.
        folder = r"C:\kelvo-test\kelvo"
        self.install(folder)
        self.check_installed(folder)
        unix_folder = self.unix_path(folder)
        # An older install's files differ: the next install replaces them.
        for name in self.files:
            with open(os.path.join(unix_folder, name), "wb") as f:
                f.write(b"older")
        with open(os.path.join(unix_folder, "notes.txt"), "w") as f:
            f.write("the user's own")

        self.install(folder)
        self.check_installed(folder)

        self.uninstall(folder)
        self.check_removed(folder, kept=["notes.txt"])
        with open(os.path.join(unix_folder, "notes.txt")) as f:
            self.assertEqual(f.read(), "the user's own")


if __name__ == "__main__":
    unittest.main(verbosity=2)
