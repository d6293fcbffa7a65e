#!/usr/bin/env python3
"""The keyboard when the desktop takes it away from the editor and gives it
back, as an author meets it, through the editor host with the program's
objects (testsupport/edithost) on the SDL back end:

- Alt+Tab to another program and back, the Alt let go while the other
  program has the keyboard: the keys typed next land as plain keys, in the
  document and in the paragraph dialog (digits, BackSpace, Escape);
- under a window manager, a message box and the formula editor minimised
  and brought back as from the task bar keep the control that had the
  keyboard: Return answers the box's default button, and the formula
  editor's open edit box goes on taking the letters; the same when the
  program is busy (stopped) while the desktop gives the window back, so
  that it hears the window's activation and its restoring together.

    keyboard_desktop.py <editor_host> <libqxeditw.so> <output folder>

Run on a virtual X server of 1280 x 1024 (testsupport/desktop/xsession.py),
bare or under a window manager. Every step waits for what it checks, never
for a fixed time. Screen dumps of the steps go to the output folder.
"""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testsupport",
                                "desktop"))
import xscreen  # noqa: E402
from xhost import Host, StepFailed, check, run, run_steps, wait_for, xdotool  # noqa: E402

EQUATION = 257
MB_YESNOCANCEL_QUESTION = 0x23
IDYES = 6
UNDER_A_MANAGER = bool(os.environ.get("VX_WINDOW_MANAGER"))


def x_focus():
    """The window the X server gives the keys to."""
    out = xdotool("getwindowfocus").strip()
    return int(out) if out.isdigit() else None


def viewable(window):
    return "IsViewable" in run("xwininfo", "-id", window)


class OtherProgram:
    """Another X program that takes the keyboard when it has it (xev)."""

    def __init__(self):
        self.process = subprocess.Popen(["xev", "-geometry", "300x200+960+40"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = wait_for(self.find, "the other program's window shows")

    def find(self):
        found = [int(w) for w in xdotool("search", "--onlyvisible", "--name", "^Event Tester$").split()]
        return found[0] if found else None

    def has_keyboard(self):
        focus = x_focus()
        return focus is not None and (focus == self.window or f"0x{focus:x}" in run("xwininfo", "-children", "-id",
                                                                                     self.window))

    def close(self):
        self.process.kill()
        self.process.wait()


def window_opened_by(host, action, what):
    """The program's window that `action` opens."""
    before = set(host.windows())
    action()
    return wait_for(lambda: ([w for w in host.windows() if w not in before] or [None])[0], what)


def a_manager_minimises():
    """Without a window manager nothing minimises a window: the step has nothing to walk."""
    if not UNDER_A_MANAGER:
        print("      (no window manager: nothing minimises a window)")
    return UNDER_A_MANAGER


def ours_have_keyboard(host):
    return x_focus() in host.windows()


def settled(host):
    """A question answered by the program: every message it reads first lets
    the window it made active take the keyboard, so that whatever it does
    with the keyboard for the window it just showed or got back is done."""
    check(host.ask("focus-class").startswith("focus-class"), "the program answers")


def alt_tab(tabs):
    xdotool("keydown", "alt")
    for _ in range(tabs):
        xdotool("key", "Tab")
    xdotool("keyup", "alt")


def leave_with_alt(host, other):
    """Alt pressed in the program and let go once the other program has the keyboard."""
    if not UNDER_A_MANAGER:
        xdotool("keydown", "alt")
        xdotool("windowfocus", "--sync", other.window)
        wait_for(other.has_keyboard, "the other program has the keyboard")
        xdotool("keyup", "alt")
        return
    # The window manager's Alt+Tab, as many Tabs as reach the other program
    # past the program's own windows.
    for tabs in (1, 2, 3):
        alt_tab(tabs)
        try:
            wait_for(lambda: other.has_keyboard() or ours_have_keyboard(host), "a window has the keyboard")
            wait_for(other.has_keyboard, "Alt+Tab reaches the other program", seconds=3)
            return
        except StepFailed:
            continue
    raise StepFailed("Alt+Tab never reached the other program")


def come_back(host, window):
    """The keyboard given back to `window` of the program: by Alt+Tab under a window manager."""
    if UNDER_A_MANAGER:
        alt_tab(1)
    else:
        xdotool("windowfocus", "--sync", window)
    wait_for(lambda: x_focus() == window, "the program has the keyboard again")
    settled(host)


def round_trips(host, other, window, count=2):
    for _ in range(count):
        leave_with_alt(host, other)
        xdotool("type", "--delay", "30", "9")
        come_back(host, window)


def alt_tab_in_the_editor(host, out, other):
    check(host.ask("new") == "ok", "a new document")
    xdotool("windowfocus", "--sync", host.window)
    wait_for(lambda: host.ask("focus") == "focus editor", "the editor has the keyboard")
    round_trips(host, other, host.window)
    xdotool("type", "--delay", "30", "plain 42")
    wait_for(lambda: host.ask("text") == "text plain 42", "the letters and digits land as typed")
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "editor-after-alt-tab.png"))
    check(host.ask("modified") == "modified 1", "the document counts as changed")


def alt_tab_in_a_dialog(host, out, other):
    dialog = window_opened_by(host, lambda: xdotool("key", "ctrl+shift+p"), "the paragraph dialog shows")
    wait_for(lambda: x_focus() == dialog, "the dialog has the keyboard")
    settled(host)
    round_trips(host, other, dialog)
    xdotool("type", "--delay", "30", "7")
    typed = wait_for(lambda: (lambda t: t if t.endswith("7") else None)(host.ask("focus-text")),
                     "a digit lands in the dialog's field")
    xdotool("key", "BackSpace")
    wait_for(lambda: host.ask("focus-text") == typed[:-1], "BackSpace takes it back")
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "dialog-after-alt-tab.png"))
    xdotool("key", "Escape")
    wait_for(lambda: dialog not in host.windows(), "Escape closes the dialog")
    check(host.ask("text") == "text plain 42", "the document is as it was")


def minimise_and_bring_back(host, window, busy):
    """Twice on its task bar button: minimised, then given back and activated,
    while the program runs or while it is `busy`."""
    xdotool("windowminimize", window)
    wait_for(lambda: not viewable(window), "the window is minimised")
    if busy:
        os.kill(host.process.pid, signal.SIGSTOP)
    try:
        xdotool("windowactivate", window)
        wait_for(lambda: viewable(window) and x_focus() == window, "the desktop gives the window back")
    finally:
        if busy:
            os.kill(host.process.pid, signal.SIGCONT)


def message_box_brought_back(host, out, other):
    if not a_manager_minimises():
        return
    box = window_opened_by(host, lambda: host.send(f"message {MB_YESNOCANCEL_QUESTION} Tài liệu|Lưu các thay đổi?"),
                           "the box shows")
    check(host.reply() == "shown", "the host shows the box")
    wait_for(lambda: host.ask("focus-text") == "focus-text &Yes", "Yes has the keyboard")
    for busy in (False, True):
        minimise_and_bring_back(host, box, busy)
        wait_for(lambda: host.ask("focus-text") == "focus-text &Yes", "Yes has the keyboard again")
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "message-box-brought-back.png"))
    xdotool("key", "Return")
    answer = host.reply()
    check(answer.startswith(f"answer {IDYES} "), f"Return answers Yes: {answer}")


def formula_editor_brought_back(host, out, other):
    if not a_manager_minimises():
        return
    window = window_opened_by(host, lambda: host.send(f"insert-object {EQUATION}"), "the formula editor shows")
    wait_for(lambda: x_focus() == window, "the formula editor has the keyboard")
    xdotool("type", "--delay", "30", "ab")
    wait_for(lambda: host.ask("focus-class") == "focus-class TEditEq", "the letters open the edit box")
    for busy in (False, True):
        minimise_and_bring_back(host, window, busy)
        wait_for(lambda: host.ask("focus-class") == "focus-class TEditEq", "the edit box has the keyboard again")
    xdotool("type", "--delay", "30", "c")
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "formula-editor-brought-back.png"))
    check(host.ask("focus-class") == "focus-class TEditEq", "the letter goes on in the open box")
    xdotool("key", "alt+F4")
    reply = host.reply()
    check(reply.startswith("objects "), f"the host hears the formula editor closed: {reply}")


def main():
    program, library, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    host = Host(program, library, "--objects", "program")
    other = OtherProgram()
    try:
        return run_steps(host, [alt_tab_in_the_editor, alt_tab_in_a_dialog, message_box_brought_back,
                                formula_editor_brought_back], out, other)
    finally:
        other.close()


if __name__ == "__main__":
    sys.exit(main())
