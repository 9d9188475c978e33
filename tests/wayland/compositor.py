#!/usr/bin/env python3
"""A private headless Wayland compositor for the tests: sway on a headless output, with a keyboard and a pointer
in its seat for as long as it runs.

    compositor.py FOLDER [SCALE]

starts one in FOLDER (which must exist), writes FOLDER/env once it is ready (the lines of Compositor.exports())
and runs until SIGTERM or SIGINT, then stops it; scripts/test-env.sh runs it so. The Wayland harness
(kelvo_wayland.PrivateCompositor) starts one of its own in-process where a test needs another output scale.

sway refuses to run as root: run by root, the compositor runs as nobody (through setpriv), with its runtime
folder a 0700 folder of that user inside FOLDER; its clients (the tools, the programs under test) stay root and
reach it through the sockets' absolute paths with their own runtime folder. Run by another user, it runs as that
user. The keyboard is one long-lived wtype (every wtype call creates a keyboard of its own, which a client binds
too late for the keys it sends, unless a keyboard is already there); the pointer is virtual_pointer.py."""

import glob
import json
import os
import pwd
import signal
import struct
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# One wtype sleeping this long (milliseconds: 50 minutes, within its sleep's 32-bit microseconds) holds the
# keyboard; the harness fails every test once it has ended.
KEYBOARD_MILLISECONDS = 3000000
READY_SECONDS = 20
# A cursor theme whose arrow is one transparent pixel: the compositor draws the cursor into every screenshot.
CURSOR_THEME = "kelvo-test-blank"


def _blank_cursor():
    """An Xcursor file of one fully transparent 1 x 1 image (nominal size 24, hot spot 0, 0)."""
    image_type, size = 0xFFFD0002, 24
    header = struct.pack("<4I", 0x72756358, 16, 0x10000, 1) + struct.pack("<3I", image_type, size, 28)
    image = struct.pack("<9I", 36, image_type, size, 1, 1, 1, 0, 0, 0) + struct.pack("<I", 0)
    return header + image


def write_cursor_theme(folder):
    """The blank theme in folder/icons (for XCURSOR_PATH): every shape a program asks for is the arrow here."""
    cursors = os.path.join(folder, "icons", CURSOR_THEME, "cursors")
    os.makedirs(cursors, exist_ok=True)
    with open(os.path.join(folder, "icons", CURSOR_THEME, "index.theme"), "w", encoding="utf-8") as f:
        f.write(f"[Icon Theme]\nName={CURSOR_THEME}\n")
    with open(os.path.join(cursors, "left_ptr"), "wb") as f:
        f.write(_blank_cursor())
    for name in ("default", "arrow", "top_left_arrow", "left_arrow"):
        link = os.path.join(cursors, name)
        if not os.path.lexists(link):
            os.symlink("left_ptr", link)
    return os.path.join(folder, "icons")


def cursor_environment(folder):
    """What a program needs to draw the blank cursor of the compositor in folder."""
    return {"XCURSOR_PATH": os.path.join(folder, "icons"), "XCURSOR_THEME": CURSOR_THEME, "XCURSOR_SIZE": "24"}


class Compositor:
    def __init__(self, folder, scale=1, size="1280x1024"):
        self.folder = os.path.abspath(folder)
        self.scale, self.size = scale, size
        self.sway = self.keyboard = self.pointer = None
        self.display = self.ipc = None
        self.control = os.path.join(self.folder, "pointer.sock")

    # --------------------------------------------------------------------------------------------- start

    def start(self):
        """Starts the compositor, the keyboard and the pointer; on any failure stops what it started and raises
        with the compositor's log."""
        try:
            self._start_sway()
            self._start_keyboard()
            self._start_pointer()
        except BaseException:
            self.stop()
            raise
        return self

    def _user(self):
        """(uid, gid, home) the compositor runs as."""
        if os.geteuid() != 0:
            return os.getuid(), os.getgid(), os.environ.get("HOME", "/nonexistent")
        try:
            nobody = pwd.getpwnam("nobody")
            return nobody.pw_uid, nobody.pw_gid, "/nonexistent"
        except KeyError:
            return 65534, 65534, "/nonexistent"

    def _start_sway(self):
        uid, gid, home = self._user()
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, uid, gid)
        # The compositor (another user when run by root) reads the config and the cursor theme.
        os.chmod(self.folder, 0o755)
        icons = write_cursor_theme(self.folder)
        config = os.path.join(self.folder, "sway.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"xwayland disable\n"
                    f"output HEADLESS-1 mode {self.size} position 0 0 scale {self.scale}\n"
                    # Floating: a tiling layout would resize every window (the alarm and the boxes too) to the
                    # output; sway centres a floating window.
                    f'for_window [app_id=".*"] floating enable\n'
                    f"default_border none\ndefault_floating_border none\n"
                    f"seat * xcursor_theme {CURSOR_THEME} 24\n")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "XDG_RUNTIME_DIR": runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman",
               "XCURSOR_PATH": icons}
        command = ["sway", "-c", config]
        if uid != os.getuid():
            command = ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", *command]
        self.log_path = os.path.join(self.folder, "sway.log")
        with open(self.log_path, "wb") as log:
            self.sway = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)

        def sockets():
            displays = [p for p in glob.glob(os.path.join(runtime, "wayland-*")) if not p.endswith(".lock")]
            ipcs = glob.glob(os.path.join(runtime, "sway-ipc.*.sock"))
            return (displays[0], ipcs[0]) if displays and ipcs else None

        self.display, self.ipc = self._wait(sockets, "the compositor's sockets")
        self._wait(lambda: self._swaymsg("-t", "get_version").returncode == 0, "the compositor to answer")

    def _start_keyboard(self):
        self.keyboard = subprocess.Popen(["wtype", "-s", str(KEYBOARD_MILLISECONDS)], env=self.client_env(),
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        self._wait(lambda: self._seat_has(2), "a keyboard in the seat")

    def _start_pointer(self):
        self.pointer = subprocess.Popen([sys.executable, os.path.join(HERE, "virtual_pointer.py"), self.control],
                                        env=self.client_env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self._wait(lambda: os.path.exists(self.control), "the pointer's control socket")
        self._wait(lambda: self._seat_has(1), "a pointer in the seat")

    def _wait(self, predicate, what):
        deadline = time.monotonic() + READY_SECONDS
        while True:
            value = predicate()
            if value:
                return value
            if self.sway.poll() is not None:
                raise RuntimeError(f"the compositor ended (status {self.sway.returncode}) while waiting for "
                                   f"{what}{self.messages()}")
            if time.monotonic() >= deadline:
                raise RuntimeError(f"waited {READY_SECONDS} s for {what}{self.messages()}")
            time.sleep(0.05)

    def _swaymsg(self, *args):
        return subprocess.run(["swaymsg", *args], env=self.client_env(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=10)

    def _seat_has(self, capability):
        result = self._swaymsg("-t", "get_seats")
        return result.returncode == 0 and all(s["capabilities"] & capability for s in json.loads(result.stdout))

    # ----------------------------------------------------------------------------------------- while it runs

    def client_env(self):
        """The variables that lead a client (a tool, a program under test) to this compositor."""
        return {**os.environ, "WAYLAND_DISPLAY": self.display, "SWAYSOCK": self.ipc}

    def exports(self):
        """What the harness reads from the environment: KELVO_WAYLAND_DISPLAY, KELVO_SWAYSOCK (the sockets),
        KELVO_WAYLAND_POINTER (the pointer's control socket), KELVO_WAYLAND_KEYBOARD (the keyboard's process id)
        and KELVO_WAYLAND_FOLDER (the cursor theme's)."""
        return {"KELVO_WAYLAND_DISPLAY": self.display, "KELVO_SWAYSOCK": self.ipc,
                "KELVO_WAYLAND_POINTER": self.control, "KELVO_WAYLAND_KEYBOARD": str(self.keyboard.pid),
                "KELVO_WAYLAND_FOLDER": self.folder}

    def messages(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                text = f.read().strip()
        except (AttributeError, OSError):
            return ""
        return "\n--- sway said (last lines):\n" + "\n".join(text.splitlines()[-20:])

    # ---------------------------------------------------------------------------------------------- stop

    def stop(self):
        """Ends the pointer, the keyboard and the compositor; does nothing more when called again."""
        for process in (self.pointer, self.keyboard, self.sway):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.pointer and self.pointer.stdout:
            self.pointer.stdout.close()
        self.pointer = self.keyboard = self.sway = None


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: {sys.argv[0]} FOLDER [SCALE]")
    folder = sys.argv[1]
    # Ended while starting or running, it stops what it started on the way out.
    for number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(number, lambda *_: sys.exit(0))
    compositor = Compositor(folder, scale=sys.argv[2] if len(sys.argv) == 3 else 1)
    try:
        compositor.start()
    except RuntimeError as e:
        sys.exit(f"compositor: {e}")
    try:
        exports = "".join(f"{name}={value}\n" for name, value in compositor.exports().items())
        partial = os.path.join(folder, "env.partial")
        with open(partial, "w", encoding="utf-8") as f:
            f.write(exports)
        os.rename(partial, os.path.join(folder, "env"))
        print(f"compositor: sway on {compositor.display}", file=sys.stderr, flush=True)
        while True:
            signal.pause()
    finally:
        compositor.stop()


if __name__ == "__main__":
    main()
