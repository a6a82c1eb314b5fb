#!/usr/bin/env python3
"""Start-up time and resident memory of boxproj against the bare two-window reference.

Run by measure_startup.sh on a private X server (DISPLAY and XAUTHORITY set). Everything is
watched from outside the programs:
- start-up: from just before the program is spawned until the X server reports both of its
  windows mapped (MapNotify on the root window, matched by caption);
- memory: VmRSS from /proc/PID/status once the windows are up and have settled; for boxproj
  after the first Start, pressed with xdotool at the panel's Start button and seen done when
  vertex A's pixel of the drawing window turns red on the screen.
The bare program also runs a second time with --with-text (one label in its first window),
which shows what the first text on the screen costs. The programs take turns, after one
discarded warm-up run each, and the medians are printed.
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE_SECONDS = 0.3
TIMEOUT_SECONDS = 10.0

BOXPROJ_WINDOWS = ("Control Panel", "Parallel Projection of Box")
BARE_WINDOWS = ("Bare window one", "Bare window two")
# The panel's Start button: client (286, 176), 40 x 20; pressed in its middle.
START_BUTTON_CENTRE = (306, 186)
# Vertex A of the default box, drawn red by the first Start on the 350 x 354 picture.
VERTEX_A = (116, 236)
RED = 0xFF0000

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):  # XEvent: 24 longs whatever the kind
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("pad", ctypes.c_long * 24)]


def load_xlib():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    return x11


# A window may vanish between its event and our question about it; Xlib's default handler
# would end this script for that.
ERROR_HANDLER_TYPE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_x_errors = ERROR_HANDLER_TYPE(lambda display, error: 0)


class Screen:
    def __init__(self):
        self.x11 = load_xlib()
        self.x11.XSetErrorHandler(ctypes.cast(ignore_x_errors, ctypes.c_void_p))
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("measure_startup: cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.net_wm_name = self.x11.XInternAtom(self.display, b"_NET_WM_NAME", 0)
        self.x11.XSelectInput(self.display, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 1)  # and drop what came before

    def caption(self, window):
        actual_type = ctypes.c_ulong()
        actual_format = ctypes.c_int()
        items = ctypes.c_ulong()
        after = ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = self.x11.XGetWindowProperty(
            self.display, window, self.net_wm_name, 0, 1024, 0, 0, ctypes.byref(actual_type),
            ctypes.byref(actual_format), ctypes.byref(items), ctypes.byref(after),
            ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        text = ctypes.string_at(data.value, items.value).decode("utf-8", "replace")
        self.x11.XFree(data)
        return text

    def wait_for_maps(self, captions, deadline):
        """Monotonic times (ns) at which each caption's window was reported mapped."""
        mapped = {}
        event = Event()
        fd = self.x11.XConnectionNumber(self.display)
        while len(mapped) < len(captions):
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, ctypes.byref(event))
                now = time.monotonic_ns()
                if event.type == MAP_NOTIFY:
                    window = event.xmap.window
                    name = self.caption(window)
                    if name in captions and name not in mapped:
                        mapped[name] = (now, window)
            if len(mapped) == len(captions):
                break
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"windows not mapped: {set(captions) - set(mapped)}")
            select.select([fd], [], [], remaining)
        return mapped

    def pixel(self, window, x, y):
        image = self.x11.XGetImage(self.display, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        value = self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS line")


def one_run(screen, command, captions, press_start, runtime_dir):
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir)
    began = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        mapped = screen.wait_for_maps(captions, time.monotonic() + TIMEOUT_SECONDS)
        shown_ms = (max(t for t, _ in mapped.values()) - began) / 1e6
        time.sleep(SETTLE_SECONDS)
        before_start_kib = resident_kib(process.pid)
        if press_start:
            panel = mapped["Control Panel"][1]
            drawing = mapped["Parallel Projection of Box"][1]
            subprocess.run(["xdotool", "mousemove", "--window", str(panel),
                            str(START_BUTTON_CENTRE[0]), str(START_BUTTON_CENTRE[1]),
                            "click", "1"], check=True)
            deadline = time.monotonic() + TIMEOUT_SECONDS
            while screen.pixel(drawing, *VERTEX_A) != RED:
                if time.monotonic() > deadline:
                    raise TimeoutError("the first Start drew nothing within 10 s")
                time.sleep(0.01)
        time.sleep(SETTLE_SECONDS)
        after_kib = resident_kib(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return shown_ms, before_start_kib, after_kib


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--boxproj", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()

    screen = Screen()
    programs = [("bare", [args.bare], BARE_WINDOWS, False),
                ("bare+text", [args.bare, "--with-text"], BARE_WINDOWS, False),
                ("boxproj", [args.boxproj], BOXPROJ_WINDOWS, True)]
    results = {name: [] for name, *_ in programs}
    with tempfile.TemporaryDirectory(prefix="boxproj-startup-") as runtime_dir:
        os.chmod(runtime_dir, 0o700)
        for run in range(args.runs + 1):
            for name, command, captions, press_start in programs:
                shown_ms, before_kib, after_kib = one_run(screen, command, captions,
                                                          press_start, runtime_dir)
                if run == 0:
                    continue  # warm-up: file cache, font cache
                results[name].append((shown_ms, before_kib, after_kib))
                print(f"run {run:2d} {name:9s} both windows shown {shown_ms:7.1f} ms, "
                      f"VmRSS {before_kib} KiB shown, {after_kib} KiB measured", flush=True)

    def median(name, column):
        return statistics.median(r[column] for r in results[name])

    bare_ms, text_ms, boxproj_ms = (median(name, 0) for name in ("bare", "bare+text", "boxproj"))
    bare_kib, text_kib, boxproj_kib = (median(name, 2)
                                       for name in ("bare", "bare+text", "boxproj"))
    boxproj_shown_kib = median("boxproj", 1)
    print(f"\nmedians of {args.runs} runs each")
    print(f"start-up to both windows shown: bare {bare_ms:.1f} ms, bare+text {text_ms:.1f} ms, "
          f"boxproj {boxproj_ms:.1f} ms")
    print(f"  boxproj / bare {boxproj_ms / bare_ms:.2f} (target 1.3), "
          f"bare+text / bare {text_ms / bare_ms:.2f}, boxproj / bare+text {boxproj_ms / text_ms:.2f}")
    print(f"VmRSS: bare after showing {bare_kib / 1024:.1f} MiB, bare+text {text_kib / 1024:.1f} "
          f"MiB, boxproj before Start {boxproj_shown_kib / 1024:.1f} MiB, after the first Start "
          f"{boxproj_kib / 1024:.1f} MiB")
    print(f"  boxproj after the first Start - bare {(boxproj_kib - bare_kib) / 1024:+.1f} MiB "
          f"(target +8), - bare+text {(boxproj_kib - text_kib) / 1024:+.1f} MiB")


if __name__ == "__main__":
    main()
