"""Driving the editor host (testsupport/edithost) on a virtual X server from
outside: its commands on standard input, the mouse and keys through xdotool."""
import os
import queue
import subprocess
import threading
import time

import xscreen

# The platform's own frame around the host's client area.
FRAME = 4
CAPTION = 19


class StepFailed(Exception):
    pass


def run(*args, stdin=None):
    return subprocess.run([str(a) for a in args], input=stdin, capture_output=True, text=True).stdout


def xdotool(*args):
    return run("xdotool", *args)


def check(condition, what):
    if not condition:
        raise StepFailed(what)


def wait_for(condition, what, seconds=10):
    end = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() > end:
            raise StepFailed(f"not within {seconds} s: {what}")
        time.sleep(0.1)


class Host:
    def __init__(self, program, library, *options):
        self.process = subprocess.Popen([program, "--library", library, *options], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, encoding="utf-8", bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        check(self.reply(30) == "ready", "the host says it is ready")
        self.window = wait_for(self.find_window, "the host's window shows")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def windows(self):
        return [int(w) for w in xdotool("search", "--onlyvisible", "--pid", self.process.pid).split()]

    def find_window(self):
        sized = [(self.x_geometry(w)[2], w) for w in self.windows()]
        return max(sized)[1] if sized else None

    def reply(self, seconds=10):
        try:
            return self.lines.get(timeout=seconds)
        except queue.Empty:
            raise StepFailed(f"no answer from the host within {seconds} s")

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def ask(self, command):
        self.send(command)
        return self.reply()

    def geometry(self):
        words = self.ask("geometry").split()
        numbers = [int(w) for w in words if w.lstrip("-").isdigit()]
        return {"window": tuple(numbers[0:4]), "client": tuple(numbers[4:6]), "editor": tuple(numbers[6:10]),
                "state": words[-1]}

    @staticmethod
    def x_geometry(window):
        values = {}
        for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values.get("X", 0), values.get("Y", 0), values.get("WIDTH", 0), values.get("HEIGHT", 0)

    def viewable(self):
        return "IsViewable" in run("xwininfo", "-id", self.window)

    def settle(self, seconds=0.4):
        time.sleep(seconds)
        self.ask("focus")


def map_letters(text):
    """Puts the letters of the text missing from the keyboard on spare keys.

    Otherwise xdotool maps each such letter onto a spare key just before
    pressing it, and the first of them can reach the window before the
    window has read the new mapping: the letter is lost."""
    letters = sorted({c for c in text if ord(c) > 127})
    if not letters:
        return
    keys = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True).stdout.splitlines()
    spare = [int(line.split()[1]) for line in keys if line.startswith("keycode") and len(line.split()) == 3]
    check(len(spare) >= len(letters), f"{len(spare)} spare keys for {len(letters)} letters")
    expressions = [f"keycode {key} = U{ord(letter):04X}" for key, letter in zip(spare, letters)]
    subprocess.run(["xmodmap"] + [e for expression in expressions for e in ("-e", expression)], check=True)
    time.sleep(0.3)


def drag(start, end, steps=6):
    xdotool("mousemove", *start)
    time.sleep(0.1)
    xdotool("mousedown", 1)
    time.sleep(0.1)
    for i in range(1, steps + 1):
        xdotool("mousemove", start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.05)
    time.sleep(0.1)
    xdotool("mouseup", 1)


def click(point):
    xdotool("mousemove", *point)
    time.sleep(0.1)
    xdotool("click", 1)


def run_steps(host, steps, out, *arguments):
    """Each step in turn, a dump of the screen after each failure; the exit code."""
    failed = 0
    try:
        for step in steps:
            name = step.__name__
            try:
                step(host, out, *arguments)
                print(f"ok    {name}", flush=True)
            except StepFailed as failure:
                failed += 1
                print(f"FAIL  {name}: {failure}", flush=True)
                xscreen.grab(dict(os.environ)).save_png(os.path.join(out, f"failed-{failed}.png"))
    finally:
        if host.process.poll() is None:
            host.process.kill()
            host.process.wait()
    return 1 if failed else 0
