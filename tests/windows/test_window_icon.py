#!/usr/bin/env python3
"""kelvo.exe's dialog carries the program's own icon (its caption and task bar show it), not Windows' default:
Wine hands the window's icons to X as _NET_WM_ICON, and the 32-pixel one there is the 32-pixel image of the
icon resource in kelvo.exe."""

import os
import struct
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ["KELVO_SOURCE_DIR"], "tests", "x11"))
from kelvo_windows import ICON_GROUP, icon_images, resource  # noqa: E402
from kelvo_x11 import X11TestCase, key, source_dir, wait_until  # noqa: E402

SIZE = 32


def resource_icon(program, size):
    """The size × size image of the program's icon resource as rows of ARGB values (32-bit BMP entries: rows
    bottom-up in BGRA)."""
    for image in icon_images(resource(program, ICON_GROUP)):
        if (image.width, image.height) != (size, size):
            continue
        header_size, _, _, _, depth = struct.unpack_from("<IiiHH", image.data, 0)
        if image.bits != 32 or depth != 32:
            raise AssertionError(f"the {size}-pixel image has {depth} bits a pixel, not 32")
        rows = []
        for row in range(size):
            start = header_size + (size - 1 - row) * size * 4
            rows.append([b | g << 8 | r << 16 | a << 24
                         for b, g, r, a in struct.iter_unpack("<BBBB", image.data[start:start + size * 4])])
        return rows
    raise AssertionError(f"no {size}-pixel image in the icon resource")


def window_icons(window):
    """{size: rows of ARGB values} of the window's _NET_WM_ICON property."""
    text = subprocess.run(["xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON"], stdout=subprocess.PIPE,
                          check=True, timeout=10).stdout.decode()
    if "=" not in text:
        return {}
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        data = values[2:2 + width * height]
        icons[width] = [data[row * width:(row + 1) * width] for row in range(height)]
        values = values[2 + width * height:]
    return icons


class WindowIconTest(X11TestCase):
    def test_dialog_shows_the_program_icon(self):
        expected = resource_icon(os.environ["KELVO_BINARY"], SIZE)
        kelvo = self.start(cwd=source_dir())
        window = kelvo.window()
        icons = wait_until(lambda: window_icons(window).get(SIZE), what=f"a {SIZE}-pixel icon on the window")
        differing = [(x, y) for y in range(SIZE) for x in range(SIZE) if icons[y][x] != expected[y][x]]
        self.assertEqual(differing, [], "the window's icon against the program's icon resource")
        key(window, "ctrl+q")
        self.assertEqual(kelvo.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
