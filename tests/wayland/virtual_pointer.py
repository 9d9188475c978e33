#!/usr/bin/env python3
"""A pointer for a Wayland compositor that has none (a headless sway): a client of the zwlr_virtual_pointer_v1
protocol, spoken on the Wayland socket with the standard library alone, that takes its orders on a Unix socket
of its own and stays in the seat until it is ended.

    virtual_pointer.py CONTROL_SOCKET        (WAYLAND_DISPLAY names the compositor's socket)

Each order is one line; the answer "ok" (or "error: ...") comes once the compositor has handled it (a
wl_display.sync round trip after the requests), so the next order or a screenshot sees its effect:
    move X Y WIDTH HEIGHT     the pointer to (X, Y) of a layout WIDTH x HEIGHT (motion_absolute)
    motion DX DY              the pointer by (DX, DY) 256ths of a layout pixel, wl_fixed_t's unit (motion)
    press BUTTON              a Linux button code: 272 left, 273 right, 274 middle, 275 side, 276 extra
    release BUTTON
    wheel AXIS NOTCHES        AXIS 0 vertical, 1 horizontal; NOTCHES > 0 down or right, one frame a notch
It writes "ready" on its standard output once the pointer exists and its control socket listens."""

import os
import socket
import struct
import sys
import time

MANAGER = "zwlr_virtual_pointer_manager_v1"
# A wheel notch scrolls this far (the value libinput gives a mouse wheel's click).
NOTCH = 15.0

# Requests: wl_display, wl_registry, the manager and the pointer.
DISPLAY_SYNC, DISPLAY_GET_REGISTRY = 0, 1
REGISTRY_BIND = 0
MANAGER_CREATE_POINTER = 0
POINTER_MOTION, POINTER_MOTION_ABSOLUTE, POINTER_BUTTON, POINTER_FRAME, POINTER_AXIS_SOURCE, POINTER_AXIS_DISCRETE = (
    0, 1, 2, 4, 5, 7)
AXIS_SOURCE_WHEEL = 0
# Events.
DISPLAY_ERROR = 0
REGISTRY_GLOBAL = 0
CALLBACK_DONE = 0


def fixed(value):
    """A wl_fixed_t: a signed 24.8 number."""
    return struct.pack("<i", round(value * 256))


def uint(value):
    return struct.pack("<I", value)


def string(text):
    data = text.encode() + b"\0"
    return uint(len(data)) + data + b"\0" * (-len(data) % 4)


class WaylandError(RuntimeError):
    pass


class Connection:
    """The few requests and events this client needs on one Wayland connection."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = 2  # 1 is wl_display

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, *args):
        body = b"".join(args)
        self.sock.sendall(struct.pack("<II", obj, (8 + len(body)) << 16 | opcode) + body)

    def event(self):
        """The next event: (object, opcode, argument bytes)."""
        while True:
            if len(self.buffer) >= 8:
                obj, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) >= size:
                    body, self.buffer = self.buffer[8:size], self.buffer[size:]
                    if obj == 1 and word & 0xFFFF == DISPLAY_ERROR:
                        culprit, code, length = struct.unpack_from("<III", body)
                        message = body[12:12 + length - 1].decode(errors="replace")
                        raise WaylandError(f"protocol error {code} on object {culprit}: {message}")
                    return obj, word & 0xFFFF, body
            chunk = self.sock.recv(65536)
            if not chunk:
                raise WaylandError("the compositor closed the connection")
            self.buffer += chunk

    def roundtrip(self, on_event=None):
        """Sends wl_display.sync and reads events until its callback is done."""
        callback = self.new_id()
        self.send(1, DISPLAY_SYNC, uint(callback))
        while True:
            obj, opcode, body = self.event()
            if obj == callback and opcode == CALLBACK_DONE:
                return
            if on_event:
                on_event(obj, opcode, body)


class VirtualPointer:
    def __init__(self, path):
        self.wl = Connection(path)
        registry = self.wl.new_id()
        self.wl.send(1, DISPLAY_GET_REGISTRY, uint(registry))
        globals_ = {}

        def on_event(obj, opcode, body):
            if obj == registry and opcode == REGISTRY_GLOBAL:
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                (version,) = struct.unpack_from("<I", body, 8 + length + (-length % 4))
                globals_[interface] = (name, version)

        self.wl.roundtrip(on_event)
        if MANAGER not in globals_:
            raise WaylandError(f"the compositor offers no {MANAGER}")
        name, _ = globals_[MANAGER]
        manager = self.wl.new_id()
        self.wl.send(registry, REGISTRY_BIND, uint(name), string(MANAGER), uint(1), uint(manager))
        self.pointer = self.wl.new_id()
        # No seat: the compositor's default one.
        self.wl.send(manager, MANAGER_CREATE_POINTER, uint(0), uint(self.pointer))
        self.wl.roundtrip()

    def _request(self, opcode, *args):
        self.wl.send(self.pointer, opcode, *args)

    @staticmethod
    def _time():
        return uint(int(time.monotonic() * 1000) & 0xFFFFFFFF)

    def move(self, x, y, width, height):
        self._request(POINTER_MOTION_ABSOLUTE, self._time(), uint(x), uint(y), uint(width), uint(height))
        self._request(POINTER_FRAME)

    def motion(self, dx, dy):
        self._request(POINTER_MOTION, self._time(), struct.pack("<ii", dx, dy))
        self._request(POINTER_FRAME)

    def button(self, code, pressed):
        self._request(POINTER_BUTTON, self._time(), uint(code), uint(1 if pressed else 0))
        self._request(POINTER_FRAME)

    def wheel(self, axis, notches):
        step = 1 if notches > 0 else -1
        for _ in range(abs(notches)):
            self._request(POINTER_AXIS_SOURCE, uint(AXIS_SOURCE_WHEEL))
            self._request(POINTER_AXIS_DISCRETE, self._time(), uint(axis), fixed(step * NOTCH),
                          struct.pack("<i", step))
            self._request(POINTER_FRAME)
            self.wl.roundtrip()

    def order(self, line):
        words = line.split()
        if not words:
            raise ValueError("an empty order")
        name, numbers = words[0], [int(w) for w in words[1:]]
        orders = {"move": (4, lambda: self.move(*numbers)),
                  "motion": (2, lambda: self.motion(*numbers)),
                  "press": (1, lambda: self.button(numbers[0], True)),
                  "release": (1, lambda: self.button(numbers[0], False)),
                  "wheel": (2, lambda: self.wheel(*numbers))}
        if name not in orders or len(numbers) != orders[name][0]:
            raise ValueError(f"unknown order {line!r}")
        orders[name][1]()
        self.wl.roundtrip()


def serve(pointer, control):
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(control)
    listener.listen(8)
    print("ready", flush=True)
    while True:
        client, _ = listener.accept()
        with client, client.makefile("rw", encoding="utf-8") as stream:
            for line in stream:
                try:
                    pointer.order(line)
                    stream.write("ok\n")
                except ValueError as e:
                    stream.write(f"error: {e}\n")
                stream.flush()


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} CONTROL_SOCKET")
    display = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    if not os.path.isabs(display):
        display = os.path.join(os.environ["XDG_RUNTIME_DIR"], display)
    try:
        serve(VirtualPointer(display), sys.argv[1])
    except (WaylandError, OSError) as e:
        sys.exit(f"virtual_pointer: {e}")


if __name__ == "__main__":
    main()
