#!/usr/bin/env python3
"""The editor as an author meets it on a desktop, through the plain host of
the editor library (testsupport/edithost) on the SDL back end: typing in
English and Vietnamese, undo, paging through a long document and printing
to PDF through the save dialog, each checked in the editor's text and on
the screen.

    editor_desktop.py <editor_host> <libqxeditw.so> <output folder>

Run on a virtual X server of 1280 x 1024 (testsupport/xsession.py). Screen
dumps of the steps go to the output folder.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testsupport"))
import xscreen  # noqa: E402
from xhost import CAPTION, FRAME, Host, check, map_letters, run_steps, wait_for, xdotool  # noqa: E402

ENGLISH = "Read the text and fill in the gaps."
VIETNAMESE = "Đọc đoạn văn và điền vào chỗ trống."
MORE = ["Second line typed.", "Third line typed."]
LONG_LINES = 200
PRINTED_WORDS = ["Worksheet", "phiếu", "Dòng 1", f"Dòng {LONG_LINES}"]


def editor_picture(host):
    """The editor's area of the screen now."""
    g = host.geometry()
    x, y, width, height = g["editor"]
    return xscreen.grab(dict(os.environ), host.window).crop(FRAME + x, FRAME + CAPTION + y, width, height)


def pictures_over(host, seconds=1.2):
    """The editor's distinct pictures over a while: the caret blinks."""
    found = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        picture = editor_picture(host)
        if not any(picture.same(p) for p in found):
            found.append(picture)
        time.sleep(0.15)
    return found


def shows_a_fresh_paint(host, what):
    """The editor's pictures now, checked against those after it was painted anew."""
    shown = pictures_over(host)
    check(host.ask("repaint") == "ok", "the editor repaints")
    fresh = pictures_over(host)
    check(any(a.same(b) for a in shown for b in fresh),
          f"{what}: the screen equals a fresh paint ({min(a.differing_rows(b) for a in shown for b in fresh)} rows differ)")
    return fresh[0]


def text_of(host):
    reply = host.ask("text")
    check(reply.startswith("text"), f"the host answers the text: {reply}")
    return reply[5:].replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\")


def type_lines(lines):
    map_letters("".join(lines))
    for i, line in enumerate(lines):
        if i:
            xdotool("key", "Return")
        xdotool("type", "--delay", "30", line)


def ink_rows(picture):
    background = picture.pixel(picture.width - 30, picture.height - 5)
    return [y for y in range(picture.height) if any(picture.pixel(x, y) != background
                                                     for x in range(0, picture.width - 30, 2))]


def types_english_and_vietnamese(host, out):
    check(host.ask("focus") == "focus editor", "the editor has the keyboard")
    blank_rows = len(ink_rows(editor_picture(host)))
    type_lines([ENGLISH, VIETNAMESE])
    host.settle()
    text = text_of(host)
    check(text == ENGLISH + "\r\n" + VIETNAMESE, f"the typed text in the editor: {text!r}")
    typed = shows_a_fresh_paint(host, "typed lines")
    typed.save_png(os.path.join(out, "typed.png"))
    rows = ink_rows(typed)
    check(len(rows) > 2 * blank_rows and rows[-1] < typed.height // 4,
          f"the letters show at the top: rows {rows[:1]}..{rows[-1:]}, {blank_rows} before")


def undo_returns_text_and_screen(host, out):
    # A burst of typing is one undo step, and Enter takes none: after a
    # pause, Enter and the lines typed go back to the text with the break.
    time.sleep(2.2)
    xdotool("key", "Return")
    before = text_of(host)
    typed = shows_a_fresh_paint(host, "before more lines")
    type_lines(MORE)
    host.settle()
    check(text_of(host) == before + "\r\n".join(MORE), "the lines are typed")
    grown = editor_picture(host)
    grown.save_png(os.path.join(out, "more-lines.png"))
    check(len(ink_rows(grown)) > len(ink_rows(typed)), "the new lines show")
    xdotool("key", "ctrl+z")
    host.settle()
    check(text_of(host) == before, f"undo returns the text: {text_of(host)!r}")
    shown = pictures_over(host)
    shown[0].save_png(os.path.join(out, "undone.png"))
    check(any(p.same(typed) for p in shown),
          f"the screen is as before the lines: {min(p.differing_rows(typed) for p in shown)} rows differ")


def view_of(host, text):
    words = host.ask("view").split()
    top, caret = int(words[2]), int(words[4])
    return text[:top].count("\r\n"), text[:caret].count("\r\n")


def pages_through_a_long_document(host, out):
    check(host.ask(f"append-lines {LONG_LINES} Dòng") == "ok", "the long document is appended")
    text = text_of(host)
    lines = text.count("\r\n") + 1
    check("Dòng 1\r\nDòng 2\r\n" in text and text.endswith(f"Dòng {LONG_LINES}"),
          f"the long document is appended a paragraph a line: {text[-20:]!r}")
    xdotool("key", "ctrl+Home")
    host.settle()
    check(view_of(host, text) == (0, 0), f"Ctrl+Home shows the start: {view_of(host, text)}")
    start = shows_a_fresh_paint(host, "the start")
    start.save_png(os.path.join(out, "page-1.png"))
    xdotool("key", "Next")
    host.settle()
    top, caret = view_of(host, text)
    page = top
    check(page > 5, f"Page Down puts the line after the last visible one on top: line {top}")
    check(top <= caret < top + page, f"the caret is in view: line {caret}, lines {top}..{top + page - 1}")
    second = shows_a_fresh_paint(host, "the second page")
    second.save_png(os.path.join(out, "page-2.png"))
    check(not second.same(start), "the screen shows another page")
    xdotool("key", "Next")
    host.settle()
    top, caret = view_of(host, text)
    # The typed lines with their marks stand taller than the others.
    check(abs(top - 2 * page) <= 1, f"a second Page Down goes one page further: line {top}, a page {page} lines")
    check(top <= caret < top + page, f"the caret is in view: line {caret}, lines {top}..{top + page - 1}")
    xdotool("key", "ctrl+End")
    host.settle()
    top, caret = view_of(host, text)
    check(caret == lines - 1, f"Ctrl+End puts the caret on the last line: line {caret}")
    check(top <= caret < top + page and top > lines - 1 - page, f"Ctrl+End shows the end: top line {top}")
    end = shows_a_fresh_paint(host, "the end")
    end.save_png(os.path.join(out, "end.png"))
    rows = ink_rows(end)
    check(rows and rows[-1] < end.height - 10, "the end shows with the editor's background below it")
    xdotool("key", "Prior")
    host.settle()
    check(view_of(host, text)[0] < top, "Page Up goes back")


def prints_to_pdf(host, out):
    pdf = os.path.join(out, "phiếu học tập.pdf")
    if os.path.exists(pdf):
        os.remove(pdf)
    xdotool("key", "ctrl+Home")
    type_lines(["Worksheet phiếu"])
    xdotool("key", "Return")
    host.settle()
    before = set(host.windows())
    host.send("print")
    dialog = wait_for(lambda: [w for w in host.windows() if w not in before], "the save dialog shows")[0]
    time.sleep(0.5)
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "print-dialog.png"))
    xdotool("key", "ctrl+a")
    map_letters(pdf)
    xdotool("type", "--delay", "30", pdf)
    time.sleep(0.2)
    xdotool("key", "Return")
    reply = host.reply(60)
    check(reply.startswith("printed ") and int(reply.split()[1]) >= 2, f"the document prints on its pages: {reply}")
    check(os.path.exists(pdf), "the PDF is written where the dialog named it")
    words = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True).stdout
    for word in PRINTED_WORDS:
        check(word in words, f"the PDF holds {word!r}")
    check(dialog not in host.windows(), "the dialog is gone")


def main():
    program, library, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    host = Host(program, library)
    steps = [types_english_and_vietnamese, undo_returns_text_and_screen, pages_through_a_long_document, prints_to_pdf]
    return run_steps(host, steps, out)


if __name__ == "__main__":
    sys.exit(main())
