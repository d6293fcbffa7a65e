#!/usr/bin/env python3
"""The editor's modal windows as an author meets them on a desktop, through
the editor host with the program's objects (testsupport/edithost) on the SDL
back end: the paragraph dialog, the formula editor and the save dialog each
stand over the host's window (the window manager is told so), and a click on
the document (or, under a window manager, the host's window activated as
from the task bar) while one is up leaves it in front with the keyboard, so
that the keys typed next go where the author sees them and the document is
left as it was.

    dialogs_desktop.py <editor_host> <libqxeditw.so> <output folder>

Run on a virtual X server of 1280 x 1024 (testsupport/desktop/xsession.py),
bare or under a window manager. Screen dumps of the steps go to the output
folder.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testsupport",
                                "desktop"))
import xscreen  # noqa: E402
from xhost import CAPTION, FRAME, Host, check, click, run, run_steps, wait_for, xdotool  # noqa: E402

TEXT = "A paragraph the dialogs must leave as it is."
EQUATION = 257
FEO_CANLOADSAVE = 0x2000
FILE_SAVE_AS = 73
CTRL_S = 0x4053


def transient_for(window):
    """The window the desktop is told `window` stands over, None for none."""
    words = run("xprop", "-id", window, "WM_TRANSIENT_FOR").split()
    return int(words[-1], 16) if "window" in words else None


def window_type(window):
    return run("xprop", "-id", window, "_NET_WM_WINDOW_TYPE").partition("=")[2].strip()


def stacking():
    """The program's windows bottom to top: as the window manager stacks them where one runs, else as the X
    server does."""
    if os.environ.get("VX_WINDOW_MANAGER"):
        listed = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING").partition("#")[2]
        return [int(w.strip(), 16) for w in listed.split(",") if w.strip()]
    # xwininfo lists the children top to bottom.
    lines = run("xwininfo", "-root", "-children").splitlines()
    return [int(line.split()[0], 16) for line in reversed(lines) if line.strip().startswith("0x")]


def in_front(host, window):
    order = stacking()
    return window in order and host.window in order and order.index(window) > order.index(host.window)


def document_point(host, window):
    """A point of the document that `window` does not cover."""
    hx, hy, hw, hh = host.x_geometry(host.window)
    x, y, width, height = host.x_geometry(window)
    for px, py in ((hx + FRAME + 40, hy + FRAME + CAPTION + 40), (hx + hw - 60, hy + hh - 60)):
        if not (x <= px < x + width and y <= py < y + height):
            return px, py
    raise AssertionError("the window covers the document")


def stays_over_the_document(host, out, name, open_window, typed, reached, close_keys):
    """Opens the modal window, clicks the document beside it and types: the
    window stays in front and `reached` says the keys went to it, and the
    document is as it was."""
    text = host.ask("text")
    modified = host.ask("modified")
    before = set(host.windows())
    open_window()
    window = wait_for(lambda: ([w for w in host.windows() if w not in before] or [None])[0], f"the {name} shows")
    time.sleep(0.6)
    check(transient_for(window) == host.window,
          f"the {name} stands over the host's window: {transient_for(window)} for {host.window}")
    check(window_type(window) == "_NET_WM_WINDOW_TYPE_DIALOG", f"the {name} is a dialog: {window_type(window)}")
    check(in_front(host, window), f"the {name} shows in front: {stacking()}")
    click(document_point(host, window))
    time.sleep(0.6)
    file_name = name.replace(" ", "-")
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, f"{file_name}-clicked.png"))
    check(in_front(host, window), f"the {name} is in front after the click: {stacking()}")
    if os.environ.get("VX_WINDOW_MANAGER"):
        # The host's window activated as from the task bar.
        xdotool("windowactivate", host.window)
        time.sleep(0.6)
        check(in_front(host, window), f"the {name} is in front after the host is activated: {stacking()}")
    x, y, width, height = host.x_geometry(window)
    untyped = xscreen.grab(dict(os.environ)).crop(x, y, width, height)
    xdotool("type", "--delay", "30", typed)
    time.sleep(0.4)
    shown = xscreen.grab(dict(os.environ))
    shown.save_png(os.path.join(out, f"{file_name}-typed.png"))
    check(host.ask("text") == text and host.ask("modified") == modified, "the document is left as it was")
    check(in_front(host, window), f"the {name} is in front after the keys: {stacking()}")
    check(reached(host, untyped, shown.crop(x, y, width, height)), f"the keys reach the {name}")
    for key in close_keys:
        xdotool("key", key)
        time.sleep(0.2)
    wait_for(lambda: window not in host.windows(), f"the {name} closes")


def edit_holds(typed):
    """The keys went to the window's edit: it holds them."""
    return lambda host, untyped, shown: host.ask("focus-text").endswith(typed)


def differing_pixels(a, b):
    return sum(1 for ra, rb in zip(a.rows, b.rows) for x in range(0, len(ra), 3) if ra[x:x + 3] != rb[x:x + 3])


def shows_more_ink(host, untyped, shown):
    """The keys went to the window: what they made (a framed item with its digits) shows in it, more than
    a caret's blink changes."""
    return differing_pixels(untyped, shown) >= 60


def paragraph_dialog(host, out):
    check(host.ask("new") == "ok", "a new document")
    check(host.ask(f"append-lines 1 {TEXT}") == "ok", "a paragraph is appended")
    host.settle()
    stays_over_the_document(host, out, "paragraph dialog", lambda: xdotool("key", "ctrl+shift+p"), "78",
                            edit_holds("78"), ["Escape"])
    host.settle()
    check(host.ask("focus") == "focus editor", "the editor has the keyboard again")


def formula_editor(host, out):
    stays_over_the_document(host, out, "formula editor", lambda: host.send(f"insert-object {EQUATION}"), "12",
                            shows_more_ink, ["alt+F4"])
    reply = host.reply()
    check(reply.startswith("objects "), f"the host hears the formula editor closed: {reply}")


def save_dialog(host, out):
    check(host.ask(f"options {FEO_CANLOADSAVE}") == "ok", "the editor may save")
    check(host.ask(f"shortcut {FILE_SAVE_AS} {CTRL_S:#x}") == "ok", "Ctrl+S saves as")
    stays_over_the_document(host, out, "save dialog", lambda: xdotool("key", "ctrl+s"), "abc",
                            edit_holds("abc"), ["Escape"])


def main():
    program, library, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    host = Host(program, library, "--objects", "program")
    return run_steps(host, [paragraph_dialog, formula_editor, save_dialog], out)


if __name__ == "__main__":
    sys.exit(main())
