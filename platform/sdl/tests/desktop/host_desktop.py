#!/usr/bin/env python3
"""The platform on a desktop, through a plain host of the editor library
(testsupport/edithost): a captioned, sizable window larger than the classic
screen, moved, sized, minimised, maximised and closed with the mouse, its
title following SetWindowText (as X tools read it), one frame, the
keyboard kept and the later windows shown over the main one when a window
manager starts late, text through the desktop's clipboard both ways (text
broken by invalid UTF-8, and 2.4 MB in 240,000 lines, among it), and a
message box answered from the keyboard.

    host_desktop.py <editor_host> <libqxeditw.so> <output folder>

Run on a virtual X server of 1280 x 1024 (testsupport/desktop/xsession.py),
bare or under a window manager. Screen dumps of the steps go to the output
folder.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testsupport",
                                "desktop"))
import xscreen  # noqa: E402
from xhost import CAPTION, FRAME, Host, check, click, drag, run, run_steps, wait_for, xdotool  # noqa: E402

BUTTON_WIDTH = 16
BUTTON_TOP = FRAME + 2
VIETNAMESE = "Tài liệu đã thay đổi. Lưu lại không?"
FILE_NAME = "phiếu học tập"


def caption_button(window, index):
    """The centre of the caption button `index` places from the right (0 close, 1 maximise, 2 minimise)."""
    x, y, width, _ = window
    right = x + width - FRAME - 2 - index * BUTTON_WIDTH - (2 if index else 0)
    return right - BUTTON_WIDTH // 2, y + BUTTON_TOP + 7


def opens_larger_than_the_classic_screen(host, out, window_manager):
    g = host.geometry()
    x, y, width, height = g["window"]
    check((width, height) == (900, 700), f"the window keeps its 900 x 700: {g}")
    check((x, y) == ((1280 - 900) // 2, (1024 - 700) // 2), f"centred on the 1280 x 1024 screen: {g}")
    client = g["client"]
    check(client == (900 - 2 * FRAME, 700 - 2 * FRAME - CAPTION), f"the client area inside the frame: {g}")
    check(g["editor"] == (0, 0) + client, f"the editor fills the client area: {g}")
    check(host.x_geometry(host.window) == g["window"], f"the desktop shows it so: {host.x_geometry(host.window)}")
    picture = xscreen.grab(dict(os.environ), host.window)
    picture.save_png(os.path.join(out, "opened.png"))
    middle = height // 2
    check(picture.pixel(width - 3, middle) == picture.pixel(2, middle), "the right frame is drawn as the left")
    check(picture.pixel(width // 2, height - 3) == picture.pixel(2, middle), "the bottom frame is drawn")


def moves_by_its_caption(host, out, window_manager):
    x, y, width, height = host.geometry()["window"]
    drag((x + 300, y + FRAME + 9), (x + 360, y + FRAME + 9 + 40))
    host.settle()
    g = host.geometry()
    check(g["window"] == (x + 60, y + 40, width, height), f"moved by the drag: {g}")
    wait_for(lambda: host.x_geometry(host.window) == g["window"], "the desktop shows it moved")


def sizes_by_its_frame(host, out, window_manager):
    x, y, width, height = host.geometry()["window"]
    drag((x + width - 2, y + height - 2), (x + width + 98, y + height + 78))
    host.settle()
    g = host.geometry()
    check(g["window"] == (x, y, width + 100, height + 80), f"sized by the drag: {g}")
    check(g["editor"] == (0, 0) + g["client"], f"the editor follows: {g}")
    wait_for(lambda: host.x_geometry(host.window) == g["window"], "the desktop shows it sized")
    drag((x + 1, y + height // 2), (x + 41, y + height // 2))
    host.settle()
    g = host.geometry()
    check(g["window"] == (x + 40, y, width + 60, height + 80), f"the left edge follows: {g}")
    xscreen.grab(dict(os.environ), host.window).save_png(os.path.join(out, "sized.png"))


def minimises_and_comes_back(host, out, window_manager):
    before = host.geometry()["window"]
    click(caption_button(before, 2))
    host.settle()
    if not window_manager:
        # Nothing could give back a window taken off a bare display: it
        # stays where it is, in use.
        wait_for(lambda: host.geometry()["state"] == "normal", "left in use where nothing could give it back")
        check(host.viewable() and host.geometry()["window"] == before, "where it was, on the display")
        return
    check(host.geometry()["state"] == "minimized", "minimised by its button")
    wait_for(lambda: not host.viewable(), "the desktop no longer shows it")
    xdotool("windowactivate", host.window)
    wait_for(lambda: host.geometry()["state"] == "normal", "restored when the desktop gives it back")
    wait_for(host.viewable, "shown again")
    check(host.geometry()["window"] == before, "where it was")


def maximises_and_restores(host, out, window_manager):
    before = host.geometry()["window"]
    click(caption_button(before, 1))
    host.settle()
    g = host.geometry()
    check(g["state"] == "maximized", f"maximised by its button: {g}")
    check(g["window"][2] >= 1280 and g["editor"] == (0, 0) + g["client"], f"over the work area: {g}")
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "maximised.png"))
    click(caption_button(g["window"], 1))
    host.settle()
    g = host.geometry()
    check(g["state"] == "normal" and g["window"] == before, f"restored by the same button: {g}")


def title_follows_the_text(host, out, window_manager):
    title = FILE_NAME + " – Editor host"
    check(host.ask("title " + title) == "ok", "the title is set")
    wait_for(lambda: title in run("xprop", "-id", host.window, "_NET_WM_NAME"), "the desktop's title follows")
    # X tools and managers that read the older name find the same letters.
    check(title in run("xprop", "-id", host.window, "WM_NAME"), run("xprop", "-id", host.window, "WM_NAME"))
    found = [int(w) for w in xdotool("search", "--name", FILE_NAME).split()]
    check(host.window in found, f"xdotool finds the window by its Vietnamese title: {found}")
    xscreen.grab(dict(os.environ), host.window).crop(0, 0, 400, FRAME + CAPTION).save_png(
        os.path.join(out, "title.png"))


def clipboard_both_ways(host, out, window_manager):
    pasted = VIETNAMESE + "\n" + FILE_NAME
    # xclip stays behind to serve the text: nothing may wait for its output.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=pasted, text=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    time.sleep(0.3)
    check(host.ask("focus") == "focus editor", "the editor has the keyboard")
    xdotool("key", "ctrl+v")
    host.settle()
    text = host.ask("text")
    check(text == "text " + pasted.replace("\n", "\\r\\n"), f"the desktop's text pasted, lines as CR LF: {text}")
    check(host.ask("select-all") == "ok", "everything selected")
    xdotool("key", "ctrl+c")
    host.settle()
    copied = run("xclip", "-selection", "clipboard", "-o")
    check(copied.rstrip("\n") == pasted, f"the copy reaches the desktop: {copied!r}")


def paste_from_another_program(host, data, expected, what, seconds=10):
    """Puts the bytes on the desktop's clipboard with xclip and pastes them over the editor's text."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=data, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    wait_for(lambda: subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True).stdout == data,
             "the desktop's clipboard holds it")
    check(host.ask("select-all") == "ok", "everything selected")
    xdotool("key", "ctrl+v")

    def text():
        # The host answers once the paste is done, however long a loaded machine takes.
        host.send("text")
        return host.reply(seconds)

    wait_for(lambda: text() == "text " + expected, what, seconds)


def pastes_broken_and_large_texts(host, out, window_manager):
    broken = b"ab\xed\xa0\x80cd|before\xc0\x80after|x\xe0ABCDEFG|\xf7\xbf\xbf\xbfz"
    paste_from_another_program(host, broken, "ab\ufffd\ufffd\ufffdcd|before\ufffd\ufffdafter|x\ufffdABCDEFG|"
                               "\ufffd\ufffd\ufffd\ufffdz", "each broken sequence pasted as U+FFFD, nothing lost")
    large = "line line\n" * 240000
    paste_from_another_program(host, large.encode(), large.replace("\n", "\\r\\n"),
                               "2.4 MB in 240,000 lines pasted, lines as CR LF", seconds=120)
    xscreen.grab(dict(os.environ), host.window).save_png(os.path.join(out, "large-paste.png"))


def message_box_keys(host, out, window_manager):
    owner = host.geometry()["window"]
    cases = [(3 | 0x20, "Return", 6, True), (3 | 0x20, "Escape", 2, False), (4, "Right Return", 7, False),
             (0, "Escape", 1, False), (3 | 0x20, "n", 7, False), (4, "alt+y", 6, False)]
    for kind, keys, answer, dump in cases:
        host.send(f"message {kind} {FILE_NAME}|{VIETNAMESE}")
        check(host.reply() == "shown", "the box is asked for")
        box = wait_for(lambda: [w for w in xdotool("search", "--onlyvisible", "--pid", host.process.pid).split()
                                if int(w) != host.window], "the box shows")[0]
        time.sleep(0.5)
        transient = run("xprop", "-id", box, "WM_TRANSIENT_FOR").split()[-1]
        check(int(transient, 16) == host.window, f"the box stands over its owner's window: {transient}")
        bx, by, bw, bh = host.x_geometry(box)
        centre = (owner[0] + owner[2] // 2, owner[1] + owner[3] // 2)
        check(abs(bx + bw // 2 - centre[0]) <= 1 and abs(by + bh // 2 - centre[1]) <= 1,
              f"centred over its owner: {(bx, by, bw, bh)} over {owner}")
        if dump:
            xscreen.grab(dict(os.environ), box).save_png(os.path.join(out, "message-box.png"))
        for key in keys.split():
            xdotool("key", key)
            time.sleep(0.2)
        reply = host.reply()
        check(reply == f"answer {answer} focus editor", f"{keys} answers {answer}, the editor has the keyboard: {reply}")
    before = host.ask("text")
    time.sleep(0.3)
    xdotool("key", "End")
    xdotool("type", "x")
    host.settle()
    check(host.ask("text") == before + "x", "the first key after the box reaches the editor")


def shows_over_the_main_window(host, out, name, open_window):
    """Opens a window of the host's over its main window: the window shows there; its id."""
    before = set(host.windows())
    under = xscreen.grab(dict(os.environ))
    open_window()
    window = wait_for(lambda: ([w for w in host.windows() if w not in before] or [None])[0], f"the {name} shows")
    time.sleep(0.5)
    x, y, width, height = host.x_geometry(window)
    shown = xscreen.grab(dict(os.environ))
    shown.save_png(os.path.join(out, f"late-manager-{name.replace(' ', '-')}.png"))
    check(not shown.crop(x, y, width, height).same(under.crop(x, y, width, height)),
          f"the {name} at {x},{y} ({width} x {height}) shows over the main window")
    return window


def windows_after_a_manager_starts_late(host, out, window_manager):
    """A manager started after the main window exists leaves the platform's
    own frame alone, and the windows opened next show over the main window."""
    if window_manager:
        return
    env = dict(os.environ)
    manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), "the manager runs")
        extents = wait_for(lambda: run("xprop", "-id", host.window, "_NET_FRAME_EXTENTS").partition("=")[2].strip(),
                           "the manager takes the window")
        xscreen.grab(env).save_png(os.path.join(out, "late-manager.png"))
        check(extents == "0, 0, 0, 0", f"no frame of the manager's around the platform's own: {extents}")
        # The keyboard comes back to the main window, clicked or not.
        before = host.ask("text")
        wait_for(lambda: xdotool("getwindowfocus").strip() == str(host.window), "the main window has the keyboard")
        xdotool("key", "End")
        xdotool("type", "m")
        check(wait_for(lambda: host.ask("text") == before + "m", "the first key typed under the manager arrives", 5),
              "the key arrives")
        # A click on the main window, as on its close button, raises it under the manager.
        x, y, width, height = host.geometry()["window"]
        click((x + width // 2, y + height // 2))
        host.settle()
        menu = shows_over_the_main_window(host, out, "context menu", lambda: xdotool("click", "3"))
        xdotool("key", "Escape")
        wait_for(lambda: menu not in host.windows(), "Escape closes the context menu")
        shows_over_the_main_window(host, out, "message box",
                                   lambda: check(host.ask(f"message {3 | 0x20} {FILE_NAME}|{VIETNAMESE}") == "shown",
                                                 "the box is asked for"))
        xdotool("key", "Escape")
        reply = host.reply()
        check(reply == "answer 2 focus editor", f"the box takes the keyboard: {reply}")
    finally:
        manager.terminate()
        manager.wait(timeout=10)
    wait_for(host.viewable, "the window shows on after the manager has gone")


def closes_by_its_button(host, out, window_manager):
    click(caption_button(host.geometry()["window"], 0))
    check(host.reply() == "closed", "the close button closes")
    host.process.wait(timeout=10)
    check(host.process.returncode == 0, f"the program ends well: {host.process.returncode}")


def main():
    program, library, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    window_manager = bool(os.environ.get("VX_WINDOW_MANAGER"))
    host = Host(program, library)
    steps = [opens_larger_than_the_classic_screen, moves_by_its_caption, sizes_by_its_frame, minimises_and_comes_back,
             maximises_and_restores, title_follows_the_text, clipboard_both_ways, pastes_broken_and_large_texts,
             message_box_keys, windows_after_a_manager_starts_late, closes_by_its_button]
    return run_steps(host, steps, out, window_manager)


if __name__ == "__main__":
    sys.exit(main())
