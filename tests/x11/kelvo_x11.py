"""Drives a real program on a real X display, as a user would: the harness of kelvo's x11 tests.

Python 3 standard library plus the command-line tools xdotool, xwininfo, xdpyinfo, xset, xclip and
ImageMagick's import. No window manager runs on the test display, so the harness does a window manager's
few jobs itself (focus, the close request). scripts/test-env.sh provides the display; ctest passes:
    DISPLAY            the X display (inherited)
    KELVO_BINARY       the program (kelvo)
    KELVO_SOURCE_DIR   the source tree (kelvo.led lies at its root)
    KELVO_WMCLOSE      the wmclose helper (tests/x11/wmclose.c)
    KELVO_KEYPROBE     the key probe, for the key tests
    KELVO_HELPROWS     the help screen's rows printer (helprows.cpp), for the high-density test
Optional: KELVO_LAUNCHER, a command that runs the program (for kelvo.exe: wine; its windows are then found by
their titles, since they belong to another process than the one started);
KELVO_TIMEOUT_SCALE multiplies every deadline (for sanitizer or valgrind builds);
KELVO_ARTIFACTS names a folder where failing tests leave their screenshots;
KELVO_WAYLAND runs the same tests on the headless Wayland compositor of scripts/test-env.sh: the primitives that
talk to the display come from tests/wayland/kelvo_wayland.py then (see its docstring for what differs), and input
that cannot be given there raises InputNotSupported, which skips the test or subtest.

Use:
    class StartupTest(X11TestCase):
        def test_quit(self):
            app = self.start(cwd=source_dir())          # Program, stopped again at the test's end
            win = app.window()                          # polls xdotool search --pid
            shot = screenshot(win)                      # Image of that window, 8-bit RGB
            key(win, "ctrl+q")                          # focus + real key presses (XTEST)
            self.assertEqual(app.wait_exit(), 0)

Waiting for a state is always polling against a deadline (wait_until); every wait has a deadline and fails
saying what it waited for. The fixed pauses are those inside one burst of input: xdotool's delays between keys
and between wheel notches, and MOTION_PAUSE between the motions of a drag, which the toolkit would otherwise
merge into one. They space the input out; they never stand in for waiting for what the program does.

Programs:     Program(binary, cwd, args, env) .start() .window(name=) .windows() .lines() .wait_for_line()
              .running() .wait_exit() .kill() .describe()
Windows:      find_windows(pid=, name=) wait_for_window(pid=, name=) window_name() geometry() screen_size()
              focus() close_window() resize()
Input:        key() key_down() key_up() move() click() press() release() drag() wheel() MOTION_PAUSE
              caps_lock() set_caps_lock()
Pictures:     screenshot(window=None) screenshot_showing(window, state, what) save_artifact(image, name)
              Image: .width .height .pixel(x, y) .pixels() .count() .bbox() .region() .crop() .clipped() .save_png()
Clipboard:    clipboard_targets() clipboard_read(target)
Displays:     PrivateDisplay(size).start() .stop(): an Xvfb of its own, made $DISPLAY while it runs
              (Wayland: PrivateCompositor(scale, size).start() .stop(), a compositor of its own)
Waiting:      wait_until(predicate, timeout, what)  timeout(seconds)
"""

import os
import re
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

DEFAULT_TIMEOUT = 10.0


def timeout(seconds):
    """A deadline in seconds, stretched by KELVO_TIMEOUT_SCALE for slow builds."""
    return seconds * float(os.environ.get("KELVO_TIMEOUT_SCALE", "1"))


def wait_until(predicate, timeout_s=DEFAULT_TIMEOUT, what="the condition", interval=0.05):
    """Calls predicate until it returns something true and returns that; raises TimeoutError at the deadline."""
    deadline = time.monotonic() + timeout(timeout_s)
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(f"waited {timeout(timeout_s):.1f} s for {what}")
        time.sleep(interval)


def source_dir():
    return os.environ["KELVO_SOURCE_DIR"]


def _tool(*args, check=True, timeout_s=10.0, input_bytes=None, env=None):
    result = subprocess.run(args, input=input_bytes, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout(timeout_s), env=env)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, args))} failed ({result.returncode}): "
                           f"{result.stderr.decode(errors='replace').strip()}")
    return result


def xdotool(*args, check=True):
    """Runs xdotool with these arguments and returns its standard output as text."""
    return _tool("xdotool", *map(str, args), check=check).stdout.decode(errors="replace")


class InputNotSupported(unittest.SkipTest):
    """Input that the harness cannot give on this display (on Wayland: Caps Lock, a key held down across other
    input); raised before anything is sent, it skips the test or the subtest that needs it."""


def program_environment(env):
    """The program draws on the X display even where the caller's environment asks Qt for another platform."""
    env["QT_QPA_PLATFORM"] = "xcb"


def display_problem():
    """Why the tests cannot run here, for the message of a failing setUp."""
    return "no X display answers: run the tests through scripts/test.sh or scripts/test-env.sh"


def display_ready():
    """True when $DISPLAY answers (within a few seconds: a server that hangs does not answer)."""
    if not os.environ.get("DISPLAY"):
        return False
    try:
        return subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=timeout(5)).returncode == 0
    except subprocess.TimeoutExpired:
        return False


# --------------------------------------------------------------------------------------------------- programs

class Program:
    """A program started with its standard output read line by line as it comes."""

    def __init__(self, binary=None, cwd=None, args=(), env=None):
        self.binary = binary or os.environ["KELVO_BINARY"]
        self.cwd = cwd or os.getcwd()
        self.args = list(args)
        self.launcher = shlex.split(os.environ.get("KELVO_LAUNCHER", ""))
        self.env = dict(os.environ)
        program_environment(self.env)
        self.env.update(env or {})
        self.process = None
        self._lines = []
        self._stderr = []
        self._lock = threading.Lock()
        self._readers = []

    def start(self):
        # stdbuf gives the program's stdio the line buffering it would have on a terminal.
        command = ["stdbuf", "-oL", "-eL", *self.launcher, self.binary, *self.args]
        self.process = subprocess.Popen(command, cwd=self.cwd, env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, bufsize=0)
        for stream, sink in ((self.process.stdout, self._lines), (self.process.stderr, self._stderr)):
            reader = threading.Thread(target=self._read, args=(stream, sink), daemon=True)
            reader.start()
            self._readers.append(reader)
        return self

    def _read(self, stream, sink):
        for raw in iter(stream.readline, b""):
            with self._lock:
                sink.append(raw.decode(errors="replace").rstrip("\r\n"))

    @property
    def pid(self):
        return self.process.pid

    def lines(self):
        """The lines written to standard output so far."""
        with self._lock:
            return list(self._lines)

    def stderr_lines(self):
        with self._lock:
            return list(self._stderr)

    def wait_for_line(self, match, start=0, timeout_s=DEFAULT_TIMEOUT):
        """Waits for an output line, at index start or later, that equals match (a str), matches it (a compiled
        regular expression) or satisfies it (a function). Returns (index, line)."""
        if isinstance(match, str):
            test = match.__eq__
        elif hasattr(match, "search"):
            test = lambda line: match.search(line) is not None  # noqa: E731
        else:
            test = match

        def find():
            for i, line in enumerate(self.lines()[start:], start):
                if test(line):
                    return (i, line)
            if not self.running():
                raise AssertionError(f"the program ended before writing the line {match!r}\n{self.describe()}")
            return None

        try:
            return wait_until(find, timeout_s, f"the output line {match!r}")
        except TimeoutError as e:
            raise TimeoutError(f"{e}\n{self.describe()}") from None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def windows(self, name=None):
        """The program's visible windows (optionally only those whose title matches the regular expression).
        Through a launcher, every visible window with a title: the tests hold the display one at a time."""
        if self.launcher:
            return find_windows(name=name or ".")
        return find_windows(pid=self.pid, name=name)

    def window(self, name=None, timeout_s=DEFAULT_TIMEOUT):
        """Waits for a visible window of the program and returns its id (the first when there are several)."""
        def find():
            if not self.running():
                raise AssertionError(f"the program ended before showing a window\n{self.describe()}")
            return self.windows(name)

        what = f"a window of {os.path.basename(self.binary)}" + (f" named {name!r}" if name else "")
        return wait_until(find, timeout_s, what)[0]

    def wait_exit(self, timeout_s=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit status (negative: the signal that ended it)."""
        try:
            status = self.process.wait(timeout(timeout_s))
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"the program did not end within {timeout(timeout_s):.1f} s\n{self.describe()}")
        self._finish()
        return status

    def _finish(self):
        for reader in self._readers:
            reader.join(timeout(2))
        for stream in (self.process.stdout, self.process.stderr):
            stream.close()

    def kill(self):
        """Ends the program if it still runs (cleanup); returns whether it had to."""
        if not self.running():
            return False
        self.process.kill()
        self.process.wait()
        self._finish()
        return True

    def describe(self, tail=30):
        """The last lines of output and error output, for failure messages."""
        out = "\n".join(self.lines()[-tail:])
        err = "\n".join(self.stderr_lines()[-tail:])
        status = self.process.poll() if self.process else None
        return f"--- exit status: {status}\n--- stdout (last {tail} lines):\n{out}\n--- stderr:\n{err}"

    def __enter__(self):
        return self.start() if self.process is None else self

    def __exit__(self, *exc):
        self.kill()


# ---------------------------------------------------------------------------------------------------- windows

def _ids(text):
    return [int(word) for word in text.split()]


def find_windows(pid=None, name=None):
    """Visible (mapped) windows of a process and/or whose title matches a regular expression (re.search)."""
    if pid is None and name is None:
        raise ValueError("give a pid or a name")
    if pid is not None:
        found = _ids(xdotool("search", "--onlyvisible", "--pid", pid, check=False))
    else:
        found = _ids(xdotool("search", "--onlyvisible", "--name", ".", check=False))
    if name is not None:
        found = [w for w in found if re.search(name, window_name(w) or "")]
    return found


def wait_for_window(pid=None, name=None, timeout_s=DEFAULT_TIMEOUT):
    """Waits for a visible window as in find_windows and returns the first."""
    what = "a window" + (f" of process {pid}" if pid else "") + (f" named {name!r}" if name else "")
    return wait_until(lambda: find_windows(pid, name), timeout_s, what)[0]


def window_name(window):
    """The window's title, or None when the window is gone."""
    result = _tool("xdotool", "getwindowname", str(window), check=False)
    return result.stdout.decode(errors="replace").rstrip("\n") if result.returncode == 0 else None


def geometry(window):
    """(x, y, width, height) of the window, x and y on the screen."""
    text = _tool("xwininfo", "-id", str(window)).stdout.decode()

    def field(label):
        return int(re.search(rf"{label}:\s+(-?\d+)", text).group(1))

    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))


def screen_size():
    text = _tool("xwininfo", "-root").stdout.decode()
    return (int(re.search(r"Width:\s+(\d+)", text).group(1)), int(re.search(r"Height:\s+(\d+)", text).group(1)))


def focused_window():
    result = _tool("xdotool", "getwindowfocus", "-f", check=False)
    return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None


def focus(window):
    """Gives the window the keyboard focus (no window manager does it here) and waits until it has it."""
    if focused_window() == window:
        return
    xdotool("windowfocus", window)
    wait_until(lambda: focused_window() == window, 5, f"the focus on window {window}")


def close_window(window):
    """Asks the window to close, as a click on its close control does (WM_DELETE_WINDOW)."""
    helper = os.environ.get("KELVO_WMCLOSE") or shutil.which("wmclose")
    if not helper:
        raise RuntimeError("KELVO_WMCLOSE names no wmclose helper")
    _tool(helper, str(window))


def resize(window, width, height):
    """Makes the window width x height, as its user would. With no window manager, the X request that a window
    manager makes; a window that draws its own frame (KELVO_FRAME_TOP: Wine's) takes no size from outside, and
    its frame's bottom-right corner is dragged by the difference instead. Returns at once: wait for the new size."""
    if not int(os.environ.get("KELVO_FRAME_TOP", "0")):
        xdotool("windowsize", window, width, height)
        return
    x, y, w, h = geometry(window)
    x0, y0 = x + w - 2, y + h - 2  # on the frame's sizing border, at the corner
    x1, y1 = x0 + width - w, y0 + height - h
    xdotool("mousemove", x0, y0, "mousedown", 1, *MOTION_PAUSE, "mousemove", (x0 + x1) // 2, (y0 + y1) // 2,
            *MOTION_PAUSE, "mousemove", x1, y1, *MOTION_PAUSE, "mouseup", 1)


# ------------------------------------------------------------------------------------------------------ input

def key(window, *keys, delay_ms=30):
    """Types keys (xdotool names: "r", "shift+r", "ctrl+q", "KP_Add") into the window, as real key presses."""
    focus(window)
    xdotool("key", "--delay", delay_ms, *keys)


def key_down(window, name):
    focus(window)
    xdotool("keydown", name)


def key_up(window, name):
    focus(window)
    xdotool("keyup", name)


def move(window, x, y):
    """Moves the pointer to (x, y) in the window's pixels (from its top left)."""
    xdotool("mousemove", "--window", window, x, y)


def click(window, x, y, button=1):
    xdotool("mousemove", "--window", window, x, y, "click", button)


def press(window, x, y, button=1):
    xdotool("mousemove", "--window", window, x, y, "mousedown", button)


def release(window, x, y, button=1):
    xdotool("mousemove", "--window", window, x, y, "mouseup", button)


# xdotool words for the pause that keeps two pointer motions apart. Qt folds a motion event into the next one
# when both wait in its queue, so motions sent back to back reach the program as the last one alone. Nothing
# the program shows tells that it has seen a motion in every drag (a selection drag writes no trace line
# before the release, an ignored button changes nothing), so the motions are spaced out instead; a test that
# can see a motion's effect sends it alone with move() and waits for that effect.
MOTION_PAUSE = ("sleep", "0.05")


def drag(window, points, button=1):
    """Presses the button at the first point, moves through the others and releases at the last, with
    MOTION_PAUSE before each motion and before the release."""
    (x0, y0), rest = points[0], points[1:]
    args = ["mousemove", "--window", window, x0, y0, "mousedown", button]
    for x, y in rest:
        args += [*MOTION_PAUSE, "mousemove", "--window", window, x, y]
    args += [*MOTION_PAUSE, "mouseup", button]
    xdotool(*args)


def wheel(window, x, y, notches, hold=None, sideways=False):
    """Turns the wheel over (x, y): positive notches away from the user (button 4), negative towards (5);
    sideways, tilts it (buttons 6 and 7). hold names a key held down during the turn ("alt")."""
    button = (6 if notches > 0 else 7) if sideways else (4 if notches > 0 else 5)
    turn = ["mousemove", "--window", window, x, y, "click", "--repeat", abs(notches), "--delay", 50, button]
    if hold:
        focus(window)
        turn = ["keydown", hold, *turn, "keyup", hold]
    xdotool(*turn)


def reset_input():
    """Leaves the input as the next test expects it: Caps Lock off (it stays as left on the test display)."""
    set_caps_lock(False)


def caps_lock():
    """Whether Caps Lock is on."""
    text = _tool("xset", "q").stdout.decode()
    return re.search(r"Caps Lock:\s+(on|off)", text).group(1) == "on"


def set_caps_lock(on):
    """Switches Caps Lock on or off (it stays as left between programs on the test display)."""
    if caps_lock() != on:
        xdotool("key", "Caps_Lock")
        wait_until(lambda: caps_lock() == on, 5, f"Caps Lock {'on' if on else 'off'}")


# --------------------------------------------------------------------------------------------------- pictures

class Image:
    """An 8-bit RGB picture; pixels addressed (x, y) from the top left, values 0xRRGGBB."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError("pixel data does not match the size")
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @classmethod
    def from_ppm(cls, data):
        """Parses a binary PPM (P6, maxval 255)."""
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise ValueError(f"not an 8-bit P6 picture: {magic!r}, maxval {maxval}")
        pos += 1  # the one whitespace byte after maxval
        return cls(width, height, data[pos:pos + width * height * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        r, g, b = self.rgb[i:i + 3]
        return (r << 16) | (g << 8) | b

    def pixels(self):
        """Every pixel value, row by row."""
        rgb = self.rgb
        return [(rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2] for i in range(0, len(rgb), 3)]

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def clipped(self, x, y, width, height):
        """The part of the rectangle (x, y, width, height) that lies on the picture."""
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + width, self.width), min(y + height, self.height)
        return self.crop(x0, y0, x1 - x0, y1 - y0)

    def count(self, predicate):
        """How many pixels have the colour (an int) or satisfy the predicate (a function of the colour)."""
        if isinstance(predicate, int):
            return self.pixels().count(predicate)
        return sum(1 for p in self.pixels() if predicate(p))

    def bbox(self, predicate):
        """(x, y, width, height) of the pixels with the colour / satisfying the predicate, or None."""
        test = predicate.__eq__ if isinstance(predicate, int) else predicate
        xs, ys = [], []
        for i, p in enumerate(self.pixels()):
            if test(p):
                xs.append(i % self.width)
                ys.append(i // self.width)
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def region(self, color, fraction=0.5):
        """(x, y, width, height) of the area that the colour fills: the rows in which it covers at least this
        fraction of the width, and within them the columns in which it covers that fraction of the height.
        Unlike bbox, stray pixels of the same colour elsewhere (antialiased text) do not widen it."""
        values = self.pixels()
        w = self.width
        rows = [y for y in range(self.height) if values[y * w:(y + 1) * w].count(color) >= fraction * w]
        if not rows:
            return None
        y0, y1 = rows[0], rows[-1]
        height = y1 - y0 + 1
        columns = [x for x in range(w) if values[y0 * w + x:(y1 + 1) * w:w].count(color) >= fraction * height]
        if not columns:
            return None
        return (columns[0], y0, columns[-1] - columns[0] + 1, height)

    def to_ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb

    def save_png(self, path):
        _tool("/usr/bin/convert", "ppm:-", f"png:{path}", input_bytes=self.to_ppm())
        return path


def screenshot(window=None):
    """What the screen shows, or the part of it that the window covers."""
    data = _tool("/usr/bin/import", "-window", "root", "-depth", "8", "ppm:-", timeout_s=30).stdout
    image = Image.from_ppm(data)
    if window is None:
        return image
    return image.clipped(*geometry(window))


def screenshot_showing(window, state, what, timeout_s=DEFAULT_TIMEOUT):
    """The window's first screenshot of which state(shot) is true, taken before the deadline."""
    def shot_in_state():
        shot = screenshot(window)
        return shot if state(shot) else None

    return wait_until(shot_in_state, timeout_s, what)


def save_artifact(image, name):
    """Keeps a screenshot of a failing check in $KELVO_ARTIFACTS (or a temporary folder); returns its path."""
    folder = os.environ.get("KELVO_ARTIFACTS") or tempfile.mkdtemp(prefix="kelvo-x11-")
    os.makedirs(folder, exist_ok=True)
    return image.save_png(os.path.join(folder, name + ".png"))


# -------------------------------------------------------------------------------------------------- clipboard

def clipboard_targets():
    """The formats that the clipboard's owner offers (empty when nobody owns it)."""
    result = _tool("xclip", "-selection", "clipboard", "-t", "TARGETS", "-o", check=False)
    return result.stdout.decode(errors="replace").split() if result.returncode == 0 else []


def clipboard_read(target="UTF8_STRING"):
    """The clipboard's contents in one format, as bytes (None when it is not offered)."""
    result = _tool("xclip", "-selection", "clipboard", "-t", target, "-o", check=False)
    return result.stdout if result.returncode == 0 else None


# ---------------------------------------------------------------------------------------------------- displays

class PrivateDisplay:
    """An Xvfb display of the given size ("2560x2048") that becomes $DISPLAY from start() to stop(), for tests
    that need a larger screen than the shared one, or X resources of their own."""

    def __init__(self, size):
        self.size, self.process, self.log = size, None, None
        self.saved = None  # (whether $DISPLAY was set, its value) while this display stands in for it

    def start(self):
        """Starts the server and makes it $DISPLAY once it answers. When it does not, raises with the server's
        own messages, leaving no server running and $DISPLAY as it was."""
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def _start(self):
        self.log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        try:
            try:
                self.process = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.size}x24", "-nolisten", "tcp",
                     "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
            finally:
                os.close(write_end)
            number = self._display_number(read_end)
        finally:
            os.close(read_end)
        if not number.isdigit():
            raise RuntimeError(f"Xvfb {self.size} ended without a display number{self._messages()}")
        self.saved = ("DISPLAY" in os.environ, os.environ.get("DISPLAY"))
        os.environ["DISPLAY"] = f":{number}"
        try:
            wait_until(display_ready, 20, f"Xvfb {self.size} on :{number} to answer")
        except TimeoutError as e:
            raise TimeoutError(f"{e}{self._messages()}") from None

    def _display_number(self, pipe):
        """Reads the display number that the server writes on the pipe, followed by a line break; the pipe ends
        without one when the server ends."""
        written, ended = bytearray(), [False]

        def number_written():
            if select.select([pipe], [], [], 0)[0]:
                chunk = os.read(pipe, 64)
                written.extend(chunk)
                ended[0] = not chunk
            return b"\n" in written or ended[0]

        try:
            wait_until(number_written, 20, f"Xvfb {self.size} to tell its display number")
        except TimeoutError as e:
            raise TimeoutError(f"{e}{self._messages()}") from None
        return written.decode(errors="replace").strip()

    def _messages(self):
        """What the server wrote, for a failure message."""
        self.log.seek(0)
        text = self.log.read().decode(errors="replace").strip()
        return f"\n--- Xvfb said:\n{text}" if text else "\n--- Xvfb said nothing"

    def stop(self):
        """Ends the server and gives $DISPLAY back; does nothing more when called again."""
        if self.saved is not None:
            was_set, value = self.saved
            if was_set:
                os.environ["DISPLAY"] = value
            else:
                os.environ.pop("DISPLAY", None)
            self.saved = None
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout(10))
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.log:
            self.log.close()
            self.log = None


# ------------------------------------------------------------------------------------------------- test cases

class X11TestCase(unittest.TestCase):
    """Checks the display, leaves Caps Lock off before and after each test, and ends what a test started."""

    def setUp(self):
        if not display_ready():
            self.fail(display_problem())
        reset_input()
        self.addCleanup(reset_input)

    def start(self, binary=None, cwd=None, args=(), env=None):
        """Starts a Program that is killed at the end of the test if it still runs."""
        program = Program(binary, cwd, args, env).start()
        self.addCleanup(self._end, program)
        return program

    def _end(self, program):
        if program.kill():
            sys.stderr.write(f"{self.id()}: the program was still running and was killed\n"
                             f"{program.describe()}\n")


# ------------------------------------------------------------------------------------------------------ Wayland

# With KELVO_WAYLAND set, the same tests run on a headless Wayland compositor: tests/wayland/kelvo_wayland.py
# supplies every primitive that talks to the display, in place of the X ones above (the functions above that
# call them then call the Wayland ones).
if os.environ.get("KELVO_WAYLAND"):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "wayland"))
    from kelvo_wayland import (  # noqa: E402,F401
        PrivateCompositor, caps_lock, click, close_window, display_problem, display_ready, drag, find_windows, focus,
        focused_window, geometry, key, key_down, key_up, move, press, program_environment, release, reset_input,
        resize, screen_size, screenshot, set_caps_lock, wait_for_window, wheel, window_name)
