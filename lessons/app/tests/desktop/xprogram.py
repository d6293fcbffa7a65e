"""The desktop program as a pupil meets it: started in a folder of its own,
driven through the X server with xdotool, watched through screen dumps, its
windows and the sound it writes."""
import array
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testsupport",
                                "desktop"))
import xscreen  # noqa: E402 (shared with the other desktop tests)

SCREEN_WIDTH = 800
SCREEN_HEIGHT = 600
CARET_BLINK = 1.06  # seconds: the caret shows 530 ms and hides 530 ms


class StepFailed(Exception):
    pass


def xdotool(env, *args):
    return subprocess.run(["xdotool", *map(str, args)], env=env, capture_output=True, text=True).stdout


def link_or_copy(source, target):
    """The program reads its folder through real paths: no symbolic links."""
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


class SoundFile:
    """What SDL's disk audio driver writes: 16-bit samples, in real time."""

    def __init__(self, path):
        self.path = path

    def mark(self):
        return os.path.getsize(self.path) if os.path.exists(self.path) else 0

    def sounded_since(self, mark, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            with open(self.path, "rb") if os.path.exists(self.path) else open(os.devnull, "rb") as sound:
                sound.seek(0, os.SEEK_END)
                size = sound.tell()
                sound.seek(mark if mark <= size else 0)
                data = sound.read()
            samples = array.array("h", data[:len(data) // 2 * 2])
            if any(abs(s) > 64 for s in samples):
                return True
            mark = size
            time.sleep(0.2)
        return False


class Program:
    """One run of the program in a folder of its own, so that its settings,
    its lock and its sound are the test's alone."""

    def __init__(self, built, work):
        self.work = work
        self.folder = os.path.join(work, "program")
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(self.folder)
        for name in os.listdir(built):
            source = os.path.join(built, name)
            if name in ("ModeScreen.txt", "BaseMusic.txt"):
                continue
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(self.folder, name), copy_function=link_or_copy)
            else:
                link_or_copy(source, os.path.join(self.folder, name))
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.sound = SoundFile(os.path.join(work, "sound.raw"))
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(work, "config"),
                        SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.sound.path)
        self.process = None
        self.main = None
        self.origin = (0, 0)

    def start(self, seconds=60):
        log = open(os.path.join(self.work, "program.log"), "w")
        self.process = subprocess.Popen([os.path.join(self.folder, "velmorax9")], env=self.env, stdout=log,
                                        stderr=subprocess.STDOUT)
        self.main = self.wait_for(lambda: self.main_window(), seconds, "the main window shows")
        self.find_origin()

    def start_again(self):
        """A second start of the program, as a pupil's from a terminal: its
        exit code and what it printed."""
        second = subprocess.run([os.path.join(self.folder, "velmorax9")], env=self.env, capture_output=True,
                                text=True, timeout=120)
        return second.returncode, second.stdout + second.stderr

    def signal_waiting(self):
        """Whether a later start's signal waits, unread, at the running copy's socket."""
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "PardovelkinVelmorax92.sock")
        listed = subprocess.run(["ss", "-x", "-a"], capture_output=True, text=True).stdout.splitlines()
        return any(line.split()[2] != "0" for line in listed if socket in line.split())

    def properties(self, window, *names):
        """What xprop says of the window's properties, by name (None where one is not set)."""
        said = subprocess.run(["xprop", "-id", str(window), *names], env=self.env, capture_output=True,
                              text=True).stdout
        found = {}
        for line in said.splitlines():
            name = line.split("(")[0].split(":")[0].strip()
            if name in names and "not found" not in line and "no such atom" not in line:
                found[name] = line.partition("=")[2].strip() if "=" in line else line.partition(":")[2].strip()
        return {name: found.get(name) for name in names}

    def windows(self):
        """The program's windows that the X server shows, by id."""
        found = xdotool(self.env, "search", "--onlyvisible", "--pid", self.process.pid)
        return [int(w) for w in found.split()]

    def geometry(self, window):
        values = {}
        for line in xdotool(self.env, "getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values.get("X", 0), values.get("Y", 0), values.get("WIDTH", 0), values.get("HEIGHT", 0)

    def main_window(self):
        for window in self.windows():
            if self.geometry(window)[2] >= SCREEN_WIDTH:
                return window
        return None

    def find_origin(self):
        """Where the screen stands once the window stays put: a window
        manager may give a window its size back before its place."""
        x, y, width, height = self.wait_for(self.steady_geometry, 20, "the main window stays in one place")
        self.origin = (x + (width - SCREEN_WIDTH) // 2, y + (height - SCREEN_HEIGHT) // 2)

    def steady_geometry(self, gap=0.5):
        first = self.geometry(self.main)
        time.sleep(gap)
        return first if self.geometry(self.main) == first else None

    def dialogs(self):
        return [w for w in self.windows() if w != self.main]

    def focused(self):
        found = xdotool(self.env, "getwindowfocus", "-f").strip()
        return int(found) if found.isdigit() else None

    # Input, in the program's screen coordinates.
    def point(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def move(self, x, y):
        xdotool(self.env, "mousemove", *self.point(x, y))
        time.sleep(0.2)

    def click(self, x, y):
        self.move(x, y)
        self.click_here()

    def click_here(self, button=1):
        xdotool(self.env, "click", button)

    def key(self, name):
        xdotool(self.env, "key", name)

    def type(self, text):
        xdotool(self.env, "type", "--delay", 60, text)

    # What shows.
    def screen(self):
        return xscreen.grab(self.env).crop(self.origin[0], self.origin[1], SCREEN_WIDTH, SCREEN_HEIGHT)

    def part(self, left, top, width, height):
        return self.screen().crop(left, top, width, height)

    def display(self):
        return xscreen.grab(self.env)

    def window_picture(self, window):
        return xscreen.grab(self.env, window)

    def wait_for(self, condition, seconds, what):
        end = time.monotonic() + seconds
        while True:
            if self.process.poll() is not None:
                raise StepFailed(f"the program ended (code {self.process.returncode}) waiting until {what}")
            found = condition()
            if found:
                return found
            if time.monotonic() > end:
                raise StepFailed(f"not within {seconds} s: {what}")
            time.sleep(0.15)

    def wait_changed(self, region, before, seconds, what):
        def changed():
            now = self.part(*region)
            return None if now.same(before) else now
        return self.wait_for(changed, seconds, what)

    def idle(self, samples=4, gap=0.05):
        """The program's main thread sleeps, waiting for input, at every one
        of a few looks: it has taken all that was sent. A thread that is
        runnable on a loaded machine, or still working, shows otherwise."""
        for _ in range(samples):
            try:
                with open(f"/proc/{self.process.pid}/task/{self.process.pid}/stat") as stat:
                    state = stat.read().rpartition(")")[2].split()[0]
            except OSError:
                return False
            if state != "S":
                return False
            time.sleep(gap)
        return True

    def wait_settled(self, region, seconds, what, window=None):
        """The region (of the screen, or of a window of the program) once the
        program is idle and the region shows the same a caret's blink later:
        the program has taken and drawn every key sent, however slowly the
        machine runs."""
        def shown():
            return self.part(*region) if window is None else self.window_picture(window).crop(*region)

        def settled():
            if not self.idle():
                return None
            first = shown()
            time.sleep(CARET_BLINK)
            return first if self.idle() and shown().same(first) else None
        return self.wait_for(settled, seconds, what)

    def wait_same(self, region, expected, seconds, what):
        return self.wait_for(lambda: self.part(*region).same(expected), seconds, what)

    def wait_new_window(self, seconds, what):
        return self.wait_for(lambda: (self.dialogs() or [None])[0], seconds, what)

    def wait_window_gone(self, window, seconds, what):
        self.wait_for(lambda: window not in self.windows(), seconds, what)
        time.sleep(0.5)  # a pupil's pace

    def loaded_libraries(self):
        with open(f"/proc/{self.process.pid}/maps") as maps:
            return {line.split()[-1] for line in maps if "/" in line}

    def seconds_to_end(self, limit):
        start = time.monotonic()
        try:
            self.process.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            return None
        return time.monotonic() - start

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
