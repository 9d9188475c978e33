#!/usr/bin/env python3
"""The Debian package, as the README says to build it, in a copy of the tree (the build writes beside it):

  test_package.py build   copies the tree (the files git knows, as they are in the working tree) into
                          $KELVO_PACKAGE_DIR/kelvo-VERSION, makes the source package (dpkg-source -b), runs
                          `dpkg-buildpackage -b -us -uc` there without a display, lintian on both (no error
                          and no warning), checks the package's
                          contents and dependencies, extracts it (dpkg-deb -x) and runs the extracted program's
                          --version and --help;
  test_package.py run     starts the extracted program from an empty folder on the X display.

The build's log is kept in $KELVO_PACKAGE_DIR/build.log."""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import INSTALLED, check_options, check_shows_picture, version, without_display  # noqa: E402
from kelvo_x11 import X11TestCase  # noqa: E402

PACKAGE_DIR = os.environ["KELVO_PACKAGE_DIR"]
SOURCE = os.environ["KELVO_SOURCE_DIR"]
EXTRACTED = os.path.join(PACKAGE_DIR, "extracted")


def tool(args, **kwargs):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)


def tree_files():
    """The source tree's files, relative: what git tracks or would track, else everything but build folders."""
    result = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if result.returncode == 0:
        names = [n for n in result.stdout.decode().split("\0") if n]
        return [n for n in names if os.path.lexists(os.path.join(SOURCE, n))]
    found = []
    for folder, dirs, names in os.walk(SOURCE):
        dirs[:] = [d for d in dirs if not (d == ".git" or d == "build" or d.startswith("build-"))]
        found += [os.path.relpath(os.path.join(folder, n), SOURCE) for n in names]
    return found


def architecture():
    return tool(["dpkg-architecture", "-qDEB_HOST_ARCH"], check=True).stdout.strip()


class PackageBuild(unittest.TestCase):
    def test_builds_lints_and_extracts(self):
        shutil.rmtree(PACKAGE_DIR, ignore_errors=True)
        tree = os.path.join(PACKAGE_DIR, f"kelvo-{version()}")
        for name in tree_files():
            target = os.path.join(tree, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(os.path.join(SOURCE, name), target, follow_symlinks=False)

        made = tool(["dpkg-source", "-b", os.path.basename(tree)], cwd=PACKAGE_DIR)
        self.assertEqual(made.returncode, 0, made.stdout)

        env = without_display()
        env["DEB_BUILD_OPTIONS"] = f"parallel={os.environ.get('KELVO_JOBS', '2')}"
        log = os.path.join(PACKAGE_DIR, "build.log")
        with open(log, "w") as out:
            status = subprocess.run(["dpkg-buildpackage", "-b", "-us", "-uc"], cwd=tree, env=env,
                                    stdout=out, stderr=subprocess.STDOUT).returncode
        if status != 0:
            with open(log) as f:
                tail = "".join(f.readlines()[-80:])
            self.fail(f"dpkg-buildpackage failed ({status}); the end of {log}:\n{tail}")

        arch = architecture()
        deb = os.path.join(PACKAGE_DIR, f"kelvo_{version()}_{arch}.deb")
        changes = os.path.join(PACKAGE_DIR, f"kelvo_{version()}_{arch}.changes")
        self.assertTrue(os.path.exists(deb), os.listdir(PACKAGE_DIR))

        # lintian on everything made (the source package; the package, its debug symbols, the .buildinfo).
        dsc = os.path.join(PACKAGE_DIR, f"kelvo_{version()}.dsc")
        result = tool(["lintian", "--fail-on", "error,warning", "--display-info", dsc, changes])
        print(result.stdout)
        self.assertEqual(result.returncode, 0, f"lintian:\n{result.stdout}")
        self.assertEqual([line for line in result.stdout.splitlines() if line.startswith(("E:", "W:"))], [])

        depends = tool(["dpkg-deb", "-f", deb, "Depends"], check=True).stdout
        for needed in ("fonts-liberation", "libqt6widgets6", "libqt6svg6", "libc6"):
            self.assertIn(needed, depends)

        # What the install puts under /usr, the man page compressed, and Debian's own two files.
        contents = tool(["dpkg-deb", "-c", deb], check=True).stdout
        files = {line.split()[5].lstrip(".") for line in contents.splitlines() if not line.startswith("d")}
        expected = {"/usr/" + (f + ".gz" if f.startswith("share/man/") else f) for f in INSTALLED}
        expected |= {"/usr/share/doc/kelvo/copyright", "/usr/share/doc/kelvo/changelog.gz"}
        self.assertEqual(files, expected)

        subprocess.run(["dpkg-deb", "-x", deb, EXTRACTED], check=True)
        check_options(self, os.path.join(EXTRACTED, "usr/bin/kelvo"),
                      os.path.join(EXTRACTED, "usr/share/kelvo/kelvo.led"))


class PackageRun(X11TestCase):
    def test_extracted_program_shows_its_picture(self):
        binary = os.path.join(EXTRACTED, "usr/bin/kelvo")
        self.assertTrue(os.path.exists(binary), "no extracted package: the test package_build makes it")
        check_shows_picture(self, binary)


if __name__ == "__main__":
    which = sys.argv.pop(1) if len(sys.argv) > 1 else ""
    tests = {"build": PackageBuild, "run": PackageRun}
    if which not in tests:
        sys.exit("usage: test_package.py build|run")
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(tests[which])
    sys.exit(0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1)
