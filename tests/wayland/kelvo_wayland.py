"""The Wayland half of the end-to-end harness: the primitives of tests/x11/kelvo_x11.py on a headless sway, so the
x11 tests' scripts drive the program there unchanged. kelvo_x11 takes them in place of its X ones when
KELVO_WAYLAND is set (tests/wayland/CMakeLists.txt sets it): tests import kelvo_x11 alone.

scripts/test-env.sh starts the compositor (tests/wayland/compositor.py) and exports where it is:
    KELVO_WAYLAND_DISPLAY, KELVO_SWAYSOCK   the compositor's sockets (absolute paths)
    KELVO_WAYLAND_POINTER                   the control socket of the seat's pointer (virtual_pointer.py)
    KELVO_WAYLAND_KEYBOARD                  the process id of the seat's long-lived keyboard (wtype)
    KELVO_WAYLAND_FOLDER                    the compositor's folder (its blank cursor theme)
Only the programs and tools started here get WAYLAND_DISPLAY and SWAYSOCK.

What differs from X:
- windows are sway's containers (their con_id), found in `swaymsg -t get_tree` by the program's process id; the
  compositor places them (a floating window centred). Their geometry, as every position here, is in the output's
  pixels (the layout's coordinates times the output's scale), as the screenshots count them;
- keys are typed by wtype, whose keymap has one level per key: Shift with a letter is typed as the capital, and
  Caps Lock cannot be sent; no key can be held down across other input. Those raise kelvo_x11.InputNotSupported
  before anything is sent;
- the pointer is a virtual pointer, moved to absolute positions; buttons are X's numbers (1 left, 2 middle,
  3 right, 8 back, 9 forward), the wheel as with X (positive notches away from the user);
- screenshots are grim's, of the whole output, with a cursor that draws nothing (the compositor would draw it in);
- PrivateCompositor stands in for PrivateDisplay: a compositor of its own, at another output scale.
"""

import json
import os
import socket
import tempfile
import time

import kelvo_x11 as common
from compositor import Compositor, cursor_environment

# Linux button codes of X's button numbers.
BUTTONS = {1: 272, 2: 274, 3: 273, 8: 275, 9: 276}
# wtype's names of the modifiers that xdotool's key names use.
MODIFIERS = {"ctrl": "ctrl", "shift": "shift", "alt": "alt", "super": "logo"}
# The pause between two motions of a drag, which Qt would otherwise merge (kelvo_x11.MOTION_PAUSE).
MOTION_SECONDS = 0.05


def _setting(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set: run the Wayland tests through scripts/test.sh or "
                           f"scripts/test-env.sh, which start the compositor")
    return value


def client_env():
    """The environment of a tool or a program that talks to the compositor."""
    env = dict(os.environ)
    env["WAYLAND_DISPLAY"] = _setting("KELVO_WAYLAND_DISPLAY")
    env["SWAYSOCK"] = _setting("KELVO_SWAYSOCK")
    return env


def _tool(*args, check=True, timeout_s=10.0):
    return common._tool(*args, check=check, timeout_s=timeout_s, env=client_env())


def swaymsg(*args, check=True):
    """Runs swaymsg with these arguments and returns its answer, parsed."""
    return json.loads(_tool("swaymsg", "-r", *map(str, args), check=check).stdout or "null")


def program_environment(env):
    """The program draws on Qt's Wayland platform, with a cursor that the screenshots do not show; with no X
    display, Qt cannot fall back to X."""
    env.pop("DISPLAY", None)
    env.update(client_env())
    env["QT_QPA_PLATFORM"] = "wayland"
    env.update(cursor_environment(_setting("KELVO_WAYLAND_FOLDER")))


def display_ready():
    """True when the compositor answers and its keyboard (which, once gone, loses every key silently) is there."""
    try:
        if _tool("swaymsg", "-t", "get_version", check=False, timeout_s=5).returncode != 0:
            return False
    except (RuntimeError, common.subprocess.TimeoutExpired):
        return False
    return _running(int(_setting("KELVO_WAYLAND_KEYBOARD")))


def _running(pid):
    """Whether the process runs: an ended child that its parent has not reaped yet is still there, a zombie."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as f:
            return f.read().rpartition(")")[2].split()[0] not in ("Z", "X")
    except OSError:
        return False


def display_problem():
    """Why the tests cannot run here, for the message of a failing setUp."""
    return ("the Wayland compositor does not answer, or its keyboard (the wtype of KELVO_WAYLAND_KEYBOARD, which "
            "lives 50 minutes) has ended and every key would be lost: run the tests through scripts/test.sh or "
            "scripts/test-env.sh")


# ---------------------------------------------------------------------------------------------------- windows

def _nodes():
    """The nodes of the tree that are windows (those with a process id)."""
    found = []

    def walk(node):
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            if child.get("pid"):
                found.append(child)
            walk(child)

    walk(swaymsg("-t", "get_tree"))
    return found


def _node(window):
    for node in _nodes():
        if node["id"] == window:
            return node
    return None


def find_windows(pid=None, name=None):
    """Visible windows of a process and/or whose title matches a regular expression (re.search)."""
    if pid is None and name is None:
        raise ValueError("give a pid or a name")
    return [n["id"] for n in _nodes() if n.get("visible") and (pid is None or n["pid"] == pid)
            and (name is None or common.re.search(name, n.get("name") or ""))]


def wait_for_window(pid=None, name=None, timeout_s=common.DEFAULT_TIMEOUT):
    what = "a window" + (f" of process {pid}" if pid else "") + (f" named {name!r}" if name else "")
    return common.wait_until(lambda: find_windows(pid, name), timeout_s, what)[0]


def window_name(window):
    node = _node(window)
    return node.get("name") if node else None


def _scale():
    """The output's scale: how many of its pixels a unit of the layout (the compositor's coordinates) holds."""
    return _output()["scale"]


def layout_geometry(window):
    """(x, y, width, height) of the window's content in the layout's coordinates, which outputs of different scales
    share."""
    node = _node(window)
    if node is None:
        raise RuntimeError(f"no window {window}")
    rect, content = node["rect"], node["window_rect"]
    return (rect["x"] + content["x"], rect["y"] + content["y"], content["width"], content["height"])


def geometry(window):
    """(x, y, width, height) of the window's content in the output's pixels (as a screenshot counts them)."""
    scale = _scale()
    return tuple(round(v * scale) for v in layout_geometry(window))


def _output():
    outputs = [o for o in swaymsg("-t", "get_outputs") if o.get("active")]
    if len(outputs) != 1:
        raise RuntimeError(f"expected one output, found {len(outputs)}")
    return outputs[0]


def screen_size():
    """The output's size in its own pixels."""
    mode = _output()["current_mode"]
    return (mode["width"], mode["height"])


def focused_window():
    found = [n["id"] for n in _nodes() if n.get("focused")]
    return found[0] if found else None


def focus(window):
    if focused_window() == window:
        return
    swaymsg(f"[con_id={window}]", "focus")
    common.wait_until(lambda: focused_window() == window, 5, f"the focus on window {window}")


def close_window(window):
    """Asks the window to close, as its title bar's close button does."""
    swaymsg(f"[con_id={window}]", "kill")


def resize(window, width, height):
    """Makes the window's content width x height output pixels, as its user would. Returns at once: wait for the
    new size."""
    scale = _scale()
    swaymsg(f"[con_id={window}]", "resize", "set", "width", round(width / scale), "px", "height",
            round(height / scale), "px")


# ------------------------------------------------------------------------------------------------------ input

def _wtype_words(name):
    """wtype's arguments for one xdotool key name ("ctrl+q", "shift+r", "KP_Add", "plus")."""
    *modifiers, symbol = name.split("+") if name != "+" else ["plus"]
    modifiers = [m.lower() for m in modifiers]
    if "shift" in modifiers and len(symbol) == 1 and symbol.isalpha():
        modifiers.remove("shift")
        symbol = symbol.upper()
    unknown = [m for m in modifiers if m not in MODIFIERS]
    if unknown:
        raise common.InputNotSupported(f"wtype has no modifier {unknown[0]!r}")
    if symbol in ("Caps_Lock", "Shift_Lock"):
        raise common.InputNotSupported("wtype's one-level keymap cannot lock Caps")
    down = [w for m in modifiers for w in ("-M", MODIFIERS[m])]
    up = [w for m in reversed(modifiers) for w in ("-m", MODIFIERS[m])]
    # A letter is typed as text: -k looks key names up regardless of case, and would type R as r.
    typed = [symbol] if len(symbol) == 1 and symbol.isalpha() else ["-k", symbol]
    return [*down, *typed, *up]


def key(window, *keys, delay_ms=30):
    """Types keys (xdotool's names) into the window with the seat's keyboard."""
    # The pause between keys also keeps two letters apart: wtype joins text arguments next to each other with a
    # space.
    words = [w for i, name in enumerate(keys) for w in (["-s", str(delay_ms)] if i else []) + _wtype_words(name)]
    focus(window)
    _tool("wtype", "-d", str(delay_ms), *words)


def key_down(window, name):
    raise common.InputNotSupported("wtype cannot hold a key down across other input")


def key_up(window, name):
    raise common.InputNotSupported("wtype cannot hold a key down across other input")


def caps_lock():
    return False


def set_caps_lock(on):
    if on:
        raise common.InputNotSupported("wtype's one-level keymap cannot lock Caps")


class _Pointer:
    """The seat's pointer, through its control socket; the buttons it holds."""

    def __init__(self):
        self.held = set()

    def order(self, text):
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as control:
            control.settimeout(common.timeout(10))
            control.connect(_setting("KELVO_WAYLAND_POINTER"))
            control.sendall(text.encode() + b"\n")
            answer = control.makefile(encoding="utf-8").readline().strip()
        if answer != "ok":
            raise RuntimeError(f"the pointer answered {answer!r} to {text!r}")

    def move_to(self, window, x, y):
        # In the output's pixels (at scale 2, two to a unit of the layout): the compositor maps a position on the
        # output's extent onto the layout exactly.
        wx, wy, _, _ = geometry(window)
        width, height = screen_size()
        self.order(f"move {wx + x} {wy + y} {width} {height}")

    def button(self, button, pressed):
        if button not in BUTTONS:
            raise common.InputNotSupported(f"no Linux button code for X's button {button}")
        self.order(f"{'press' if pressed else 'release'} {BUTTONS[button]}")
        (self.held.add if pressed else self.held.discard)(button)

    def release_all(self):
        for button in sorted(self.held):
            self.button(button, False)


POINTER = _Pointer()


def move(window, x, y):
    """Moves the pointer to (x, y) in the window's pixels (from its top left)."""
    POINTER.move_to(window, x, y)


def move_by(dx, dy):
    """Moves the pointer by (dx, dy) layout pixels, in 256ths (a Wayland position's unit), by relative motion:
    at an output scale of 2, half a layout pixel is one output pixel."""
    POINTER.order(f"motion {round(dx * 256)} {round(dy * 256)}")


def click(window, x, y, button=1):
    press(window, x, y, button)
    POINTER.button(button, False)


def press(window, x, y, button=1):
    POINTER.move_to(window, x, y)
    POINTER.button(button, True)


def release(window, x, y, button=1):
    POINTER.move_to(window, x, y)
    POINTER.button(button, False)


def drag(window, points, button=1):
    """Presses the button at the first point, moves through the others and releases at the last, with a pause
    before each motion and before the release."""
    press(window, *points[0], button)
    for x, y in points[1:]:
        time.sleep(MOTION_SECONDS)
        POINTER.move_to(window, x, y)
    time.sleep(MOTION_SECONDS)
    POINTER.button(button, False)


def wheel(window, x, y, notches, hold=None, sideways=False):
    """Turns the wheel over (x, y): positive notches away from the user, negative towards; sideways, tilts it
    (positive to the left, as X's button 6). A held key cannot be given (common.InputNotSupported)."""
    if hold:
        raise common.InputNotSupported(f"wtype cannot hold {hold} during a wheel turn")
    POINTER.move_to(window, x, y)
    # Wayland's axes grow downwards and to the right: away from the user and to the left are negative.
    step = -1 if notches > 0 else 1
    for i in range(abs(notches)):
        if i:
            time.sleep(MOTION_SECONDS)
        POINTER.order(f"wheel {1 if sideways else 0} {step}")


def reset_input():
    """Releases the buttons a failed test left held: the seat is shared with the tests after it."""
    POINTER.release_all()


# --------------------------------------------------------------------------------------------------- pictures

def screenshot(window=None):
    """What the output shows, or the part of it that the window covers, in the output's own pixels."""
    image = common.Image.from_ppm(_tool("grim", "-t", "ppm", "-", timeout_s=30).stdout)
    if window is None:
        return image
    return image.clipped(*geometry(window))


# ------------------------------------------------------------------------------------------------ compositors

class PrivateCompositor:
    """A compositor of its own (an output of the given size and scale) that the harness drives from start() to
    stop(), for tests that need another output scale."""

    def __init__(self, scale, size="1280x1024"):
        self.scale, self.size = scale, size
        self.compositor = self.folder = self.saved = None

    def start(self):
        self.folder = tempfile.mkdtemp(prefix="kelvo-sway-", dir=os.environ.get("KELVO_TEST_TMP"))
        try:
            self.compositor = Compositor(self.folder, self.scale, self.size).start()
        except BaseException:
            self.stop()
            raise
        # The harness's settings point at this compositor until stop() puts back those it replaced.
        exports = self.compositor.exports()
        self.saved = {name: os.environ.get(name) for name in exports}
        os.environ.update(exports)
        return self

    def stop(self):
        if self.saved is not None:
            for name, value in self.saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value
            self.saved = None
        if self.compositor:
            self.compositor.stop()
            self.compositor = None
        if self.folder:
            common.shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None

