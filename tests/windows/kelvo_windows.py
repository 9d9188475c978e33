"""What the tests read from the Windows build's files on the build machine, without Wine: resources through
wrestool (icoutils), version resources through the toolchain's windres, and the images of an .ico file.

    ico = resource(program, ICON_GROUP)                   # the icon resource as a whole .ico file
    for image in icon_images(ico): image.width, image.bits, image.data
    numbers, texts = version_resource(program)          # {"FILEVERSION": "0.1.0.0"}, {"FileVersion": "0.1.0"}
"""

import collections
import re
import struct
import subprocess

ICON_GROUP = 14
MANIFEST = 24

# One image of an .ico file: its sides in pixels (a 0 in the file's directory means 256), its bits per pixel
# as the directory gives them, and its bytes (a PNG file, or a BMP's header and pixels).
IconImage = collections.namedtuple("IconImage", "width height bits data")


def resource(path, kind):
    """The raw bytes of the program's first resource of this type; for an icon group the whole .ico file."""
    args = ["wrestool", "-x", "-t", str(kind), path] + (["--raw"] if kind != ICON_GROUP else [])
    return subprocess.run(args, stdout=subprocess.PIPE, check=True, timeout=60).stdout


def icon_images(ico):
    """The images of an .ico file, in the order of its directory."""
    _, kind, count = struct.unpack_from("<HHH", ico, 0)
    assert kind == 1, "an icon file"
    images = []
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        images.append(IconImage(width or 256, height or 256, bits, ico[offset:offset + size]))
    return images


def version_resource(path):
    """A Windows program's version resource as windres reads it back: ({"FILEVERSION": "a.b.c.d",
    "PRODUCTVERSION": …}, {each string value's name: its text})."""
    rc = subprocess.run(["x86_64-w64-mingw32-windres", "-i", path, "-O", "rc"], stdout=subprocess.PIPE,
                        check=True, timeout=60).stdout.decode("utf-8", "replace")
    numbers = {name: ".".join(parts) for name, *parts in
               re.findall(r"^\s*(FILEVERSION|PRODUCTVERSION)\s+(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\s*$", rc, re.M)}
    texts = dict(re.findall(r'^\s*VALUE "(\w+)", "([^"]*)"', rc, re.M))
    return numbers, texts
