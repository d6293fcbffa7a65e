#!/usr/bin/env python3
"""The editor as an author meets it on a desktop, through the plain host of
the editor library (testsupport/edithost) on the SDL back end: typing in
English and Vietnamese, undo, dragging a floating picture, finding after the
picture's dialog, paging through a long document, printing to PDF through
the save dialog with the picture where the screen shows it from windows
of two widths, typing after
Save As and a first line grown twice to larger sizes, each checked in the
editor's text and on the screen.

    editor_desktop.py <editor_host> <libqxeditw.so> <output folder>

Run on a virtual X server of 1280 x 1024 (testsupport/desktop/xsession.py).
Screen dumps of the steps go to the output folder.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testsupport",
                                "desktop"))
import xscreen  # noqa: E402
from xhost import CAPTION, FRAME, Host, check, drag, map_letters, run_steps, wait_for, xdotool  # noqa: E402

ENGLISH = "Read the text and fill in the gaps."
VIETNAMESE = "Đọc đoạn văn và điền vào chỗ trống."
MORE = ["Second line typed.", "Third line typed."]
LONG_LINES = 200
WRAPPING = "The lines of this paragraph wrap in the window and run beside a picture when it floats; " * 2
YELLOW = 0xFADC00
FEO_CONTROL = 0x2
FEO_CANLOADSAVE = 0x2000
FILE_SAVE_AS = 73
CTRL_S = 0x4053
PRINTED_WORDS = ["Worksheet", "phiếu", "Dòng 1", f"Dòng {LONG_LINES}"]
SCREEN_WIDTH = 1280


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
    # A loaded machine may take a while to pass the keys on.
    wait_for(lambda: text_of(host) == before + "\r\n".join(MORE), "the lines are typed", 30)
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


def yellow_box(picture):
    """Where the picture's yellow stripes show: left, top, right, bottom; None without them."""
    # A printed page may shade a colour by a step or two.
    found = [(x, y) for y in range(0, picture.height, 2) for x in range(0, picture.width, 2)
             if all(abs(a - b) <= 6 for a, b in zip(picture.rows[y][3 * x:3 * x + 3], YELLOW.to_bytes(3, "big")))]
    if not found:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return min(xs), min(ys), max(xs), max(ys)


def drags_a_floating_picture(host, out):
    check(host.ask(f"append-lines 4 {WRAPPING}") == "ok", "a paragraph is appended")
    check(host.ask("floating-picture 160x120") == "objects 1", "the floating picture is in the document")
    placed = shows_a_fresh_paint(host, "the floating picture")
    placed.save_png(os.path.join(out, "picture.png"))
    before = yellow_box(placed)
    check(before and before[2] - before[0] >= 150 and before[0] > placed.width // 2,
          f"the picture shows on the right: {before}")
    x, y, _, _ = host.geometry()["window"]
    left = x + FRAME + (before[0] + before[2]) // 2
    top = y + FRAME + CAPTION + (before[1] + before[3]) // 2
    drag((left, top), (left - 350, top + 300), steps=10)
    host.settle()
    moved = shows_a_fresh_paint(host, "the dragged picture")
    moved.save_png(os.path.join(out, "picture-dragged.png"))
    after = yellow_box(moved)
    check(after and abs(after[0] - (before[0] - 350)) <= 2 and after[1] > before[3],
          f"the picture moved left and down with the mouse: {before} to {after}")
    old_place = moved.crop(before[0], before[1], before[2] - before[0], before[3] - before[1])
    check(yellow_box(old_place) is None, "no copy remains where it stood")


def new_window(host, before, what):
    return wait_for(lambda: [w for w in host.windows() if w not in before], what)[0]


def find_takes_the_keys_after_a_picture_dialog(host, out):
    text = text_of(host)
    box = yellow_box(editor_picture(host))
    check(box is not None, "the picture shows")
    x, y, _, _ = host.geometry()["window"]
    xdotool("mousemove", x + FRAME + (box[0] + box[2]) // 2, y + FRAME + CAPTION + (box[1] + box[3]) // 2)
    time.sleep(0.1)
    before = set(host.windows())
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    dialog = new_window(host, before, "the picture's dialog shows")
    time.sleep(0.3)
    xdotool("key", "Escape")
    wait_for(lambda: dialog not in host.windows(), "Escape cancels the picture's dialog")
    host.settle()
    xdotool("key", "ctrl+Home")
    xdotool("key", "ctrl+g")
    find = new_window(host, before, "Ctrl+G shows the Find window")
    # The pointer rests on the window's "find next" button, which follows
    # it: the typing still goes to the Find edit, and a click finds it.
    fx, fy, _, _ = host.x_geometry(find)
    xdotool("mousemove", fx + 77, fy + 155)
    time.sleep(0.3)
    xdotool("type", "--delay", "30", "gaps")
    time.sleep(0.2)
    xdotool("click", "1")
    host.settle()
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "find.png"))
    check(text_of(host) == text, "the document is left as it was")
    found = ENGLISH.index("gaps") + len("gaps")
    check(host.ask("view").endswith(f"caret {found}"), f"the typed word is found: {host.ask('view')}")
    xdotool("key", "Escape")
    wait_for(lambda: find not in host.windows(), "Escape closes the Find window")
    host.settle()
    check(host.ask("focus") == "focus editor", "the editor has the keyboard again")
    check(text_of(host) == text, "Escape leaves the document as it was")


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
    # Three pages down: the first page holds the wrapped paragraphs and the
    # picture, the next two one paragraph a line.
    views = []
    for number in range(2, 5):
        xdotool("key", "Next")
        host.settle()
        views.append(view_of(host, text))
        if number == 2:
            second = shows_a_fresh_paint(host, "the second page")
            second.save_png(os.path.join(out, "page-2.png"))
            check(not second.same(start), "the screen shows another page")
    tops = [top for top, _ in views]
    page = tops[1] - tops[0]
    check(page > 5 and tops[2] - tops[1] == page, f"each Page Down puts the line after the last visible one on top: {tops}")
    for (top, caret), below in zip(views, tops[1:] + [tops[2] + page]):
        check(top <= caret < below, f"the caret is in view: line {caret}, lines {top}..{below - 1}")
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


def pdf_page(pdf, dpi):
    """Page 1 of the PDF as pdftoppm draws it."""
    ppm = subprocess.run(["pdftoppm", "-r", str(dpi), "-f", "1", "-l", "1", pdf], capture_output=True).stdout
    fields = ppm.split(maxsplit=4)
    check(len(fields) == 5 and fields[0] == b"P6", "pdftoppm draws the first page")
    width, height = int(fields[1]), int(fields[2])
    data = fields[4]
    return xscreen.Picture(width, height, [data[3 * width * y:3 * width * (y + 1)] for y in range(height)])


def text_origin(picture):
    """The left and top of the dark ink: where the document's text begins."""
    dark = [(x, y) for y in range(picture.height) for x in range(0, picture.width, 1)
            if sum(picture.rows[y][3 * x:3 * x + 3]) < 200]
    return min(x for x, _ in dark), min(y for _, y in dark)


def print_to_pdf(host, out, name, pages=None):
    """The document printed through the save dialog into the PDF `name`, on two pages or more, or
    on `pages`."""
    pdf = os.path.join(out, name)
    if os.path.exists(pdf):
        os.remove(pdf)
    before = set(host.windows())
    host.send("print")
    dialog = new_window(host, before, "the save dialog shows")
    time.sleep(0.5)
    xscreen.grab(dict(os.environ)).save_png(os.path.join(out, "print-dialog.png"))
    xdotool("key", "ctrl+a")
    map_letters(pdf)
    xdotool("type", "--delay", "30", pdf)
    time.sleep(0.2)
    xdotool("key", "Return")
    reply = host.reply(60)
    printed = int(reply.split()[1]) if reply.startswith("printed ") else 0
    check(printed == pages if pages else printed >= 2, f"the document prints on its pages: {reply}")
    check(os.path.exists(pdf), "the PDF is written where the dialog named it")
    check(dialog not in host.windows(), "the dialog is gone")
    return pdf


def lines_within(picture):
    """The lines of dark text that begin in the picture: inked rows after
    three blank ones, so that accents apart from their letters count once."""
    inked = [any(sum(row[3 * x:3 * x + 3]) < 200 for x in range(picture.width)) for row in picture.rows]
    return sum(1 for y in range(3, len(inked)) if inked[y] and not any(inked[y - 3:y]))


def prints_where_the_screen_shows_it(host, out, shown, pdf):
    """The dragged picture prints beside its line, as far along the page's
    text as the screen shows it along the window's, inside the margins."""
    page = pdf_page(pdf, 96)
    page.save_png(os.path.join(out, os.path.splitext(os.path.basename(pdf))[0] + ".png"))
    on_screen, on_page = yellow_box(shown), yellow_box(page)
    check(on_screen is not None and on_page is not None, "the picture is on the screen and on the first page")
    width = on_page[2] - on_page[0]
    client = int(host.ask("editor-client").split()[1])
    # The text runs from the window's left edge across its client area, and
    # on the page between margins of 1.25 inches.
    margin = 120
    on_screen_share = on_screen[0] / (client - width)
    on_page_share = (on_page[0] - margin) / (page.width - 2 * margin - width)
    check(on_page[0] >= margin - 2 and on_page[2] <= page.width - margin + 2,
          f"the picture prints inside the margins: {on_page} on a page {page.width} wide")
    check(abs(on_page_share - on_screen_share) <= 0.03,
          f"the picture prints as far along the text as the screen shows it: {on_page_share:.3f} of the page's room, "
          f"{on_screen_share:.3f} of the window's")
    # Beside its line, not in a band of its own: the lines beside it on the
    # screen print beside it.
    px, _ = text_origin(page)
    on_screen_lines = lines_within(shown.crop(0, on_screen[1], on_screen[0] - 4, on_screen[3] - on_screen[1]))
    on_page_lines = lines_within(page.crop(px, on_page[1], on_page[0] - 4 - px, on_page[3] - on_page[1]))
    check(on_screen_lines > 0 and abs(on_page_lines - on_screen_lines) <= 1,
          f"the lines beside the picture print beside it: {on_page_lines} on the page, {on_screen_lines} on the screen")


def prints_to_pdf(host, out):
    xdotool("key", "ctrl+Home")
    type_lines(["Worksheet phiếu"])
    xdotool("key", "Return")
    host.settle()
    shown = shows_a_fresh_paint(host, "before printing")
    shown.save_png(os.path.join(out, "printed-screen.png"))
    pdf = print_to_pdf(host, out, "phiếu học tập.pdf")
    words = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True).stdout
    for word in PRINTED_WORDS:
        check(word in words, f"the PDF holds {word!r}")
    prints_where_the_screen_shows_it(host, out, shown, pdf)


def prints_from_a_wide_window(host, out):
    geometry = host.geometry()
    x, _, _, height = geometry["window"]
    check(host.ask(f"size {SCREEN_WIDTH - x} {height}") == "ok", "the host sizes its window")
    wait_for(lambda: host.geometry()["client"][0] > geometry["client"][0] + 150,
             "the window reaches the screen's right edge")
    xdotool("key", "ctrl+Home")
    host.settle()
    shown = shows_a_fresh_paint(host, "the wide window before printing")
    shown.save_png(os.path.join(out, "printed-wide-screen.png"))
    prints_where_the_screen_shows_it(host, out, shown, print_to_pdf(host, out, "wide window.pdf"))


FLOATING_PARAGRAPH = ("Read the text about the village where Lan grew up and answer the questions below it. "
                      "The village lies beside a river between green rice fields, and every morning the farmers "
                      "walk along the narrow paths to their work while the children go to the school near the "
                      "market. In the evening the families sit together and talk about the day before they sleep.")


def text_lines(picture, box, right_edge):
    """The lines of dark text left of `right_edge` as (top, bottom, right), the picture in `box` left out:
    runs of inked rows, an accent or a dot a row or two above its letter counted with it."""
    left, top, right, bottom = box
    lines = []
    blank = 3
    for y in range(picture.height):
        row = picture.rows[y]
        beside = top - 3 <= y <= bottom + 3
        inked = [x for x in range(right_edge) if sum(row[3 * x:3 * x + 3]) < 300
                 and not (beside and left - 3 <= x <= right + 3)]
        if not inked:
            blank += 1
            continue
        if blank > 2 or not lines:
            lines.append([y, y, max(inked)])
        else:
            lines[-1][1] = y
            lines[-1][2] = max(lines[-1][2], max(inked))
        blank = 0
    return [tuple(line) for line in lines]


def wraps_only_beside(picture, box, right_edge, what):
    """The lines above the picture run past where it stands; those beside it stop left of it."""
    lines = text_lines(picture, box, right_edge)
    above = [line for line in lines if line[1] < box[1]]
    beside = [line for line in lines if line[0] <= box[3] and line[1] >= box[1]]
    check(above and beside, f"{what}: lines above and beside the picture: {lines}, picture {box}")
    short = [line for line in above if line[2] <= box[0]]
    check(not short, f"{what}: no line above the picture is cut short: {short}, picture {box}")
    crossing = [line for line in beside if line[2] >= box[0]]
    check(not crossing, f"{what}: the lines beside the picture stop left of it: {crossing}, picture {box}")


def floats_in_any_window_width(host, out):
    """A long paragraph with a picture floated right at its end, dragged 350 pixels left: at 640, 900
    and 1280 pixels the text wraps only beside the picture, on the screen and printed."""
    # The editor lays its text out across its window, as a host control's does.
    check(host.ask(f"options {FEO_CONTROL | FEO_CANLOADSAVE:#x}") == "ok", "the text fills the window")
    check(host.ask("new") == "ok", "a new document")
    check(host.ask(f"append-lines 1 {FLOATING_PARAGRAPH}") == "ok", "the paragraph is appended")
    check(host.ask(f"floating-picture 200x120 {len(FLOATING_PARAGRAPH)} flowing") == "objects 1",
          "the picture floats right at the paragraph's end, the text flowing round it")
    check(host.ask("append-lines 6 Below the paragraph") == "ok", "lines follow it")
    check(host.ask("place 0 0 900 760") == "ok", "the window is 900 pixels wide")
    wait_for(lambda: host.geometry()["window"][2] == 900, "the window takes its width")
    xdotool("key", "ctrl+Home")
    host.settle()
    shown = shows_a_fresh_paint(host, "the picture at the paragraph's end")
    box = yellow_box(shown)
    check(box and box[0] > shown.width // 2, f"the picture shows on the right: {box}")
    x, y, _, _ = host.geometry()["window"]
    start = (x + FRAME + (box[0] + box[2]) // 2, y + FRAME + CAPTION + (box[1] + box[3]) // 2)
    drag(start, (start[0] - 350, start[1]), steps=10)
    host.settle()
    for width in (640, 900, 1280):
        check(host.ask(f"place 0 0 {width} 760") == "ok", f"the window is made {width} pixels wide")
        wait_for(lambda: host.geometry()["window"][2] == width, f"the window takes the width {width}")
        xdotool("key", "ctrl+Home")
        host.settle()
        shown = shows_a_fresh_paint(host, f"the {width}-pixel window")
        shown.save_png(os.path.join(out, f"floating-{width}.png"))
        box = yellow_box(shown)
        check(box is not None, f"the picture shows in the {width}-pixel window")
        wraps_only_beside(shown, box, shown.width - 20, f"{width} pixels on the screen")
        pdf = print_to_pdf(host, out, f"floating {width}.pdf", pages=1)
        page = pdf_page(pdf, 96)
        page.save_png(os.path.join(out, f"floating-{width}-printed.png"))
        printed = yellow_box(page)
        check(printed is not None, f"the picture prints from the {width}-pixel window")
        wraps_only_beside(page, printed, page.width - 100, f"printed from {width} pixels")
        prints_where_the_screen_shows_it(host, out, shown, pdf)


def types_right_after_save_as(host, out):
    document = os.path.join(out, "phiếu.ydf")
    if os.path.exists(document):
        os.remove(document)
    check(host.ask(f"options {FEO_CANLOADSAVE}") == "ok", "the editor may save")
    check(host.ask(f"shortcut {FILE_SAVE_AS} {CTRL_S:#x}") == "ok", "Ctrl+S saves as")
    before = set(host.windows())
    xdotool("key", "ctrl+s")
    dialog = new_window(host, before, "Ctrl+S shows the save dialog")
    time.sleep(0.5)
    xdotool("key", "ctrl+a")
    map_letters(document)
    xdotool("type", "--delay", "30", document)
    time.sleep(0.2)
    xdotool("key", "Return")
    wait_for(lambda: os.path.exists(document) and dialog not in host.windows(), "the document is saved")
    text = text_of(host)
    xdotool("type", "--delay", "30", "saved")
    host.settle()
    check(text_of(host) != text and "saved" in text_of(host), "the letters typed next reach the document")


def first_line_grows_whole(host, out):
    xdotool("key", "ctrl+Home")
    xdotool("key", "shift+End")
    host.settle()
    # Grown twice: the second time the line's font is its own, changed in place.
    for old, size in ((11, 20), (20, 28)):
        before = set(host.windows())
        xdotool("key", "ctrl+f")
        new_window(host, before, "Ctrl+F shows the font dialog")
        time.sleep(0.3)
        check(host.ask("focus-text").startswith("focus-text "), "the font dialog has the keyboard")
        # From the face edit past the face list and the style to the size edit.
        for _ in range(4):
            xdotool("key", "Tab")
        time.sleep(0.2)
        check(host.ask("focus-text") == f"focus-text {old}", f"the size edit shows {old}: {host.ask('focus-text')}")
        xdotool("type", "--delay", "30", str(size))
        xdotool("key", "Return")
        wait_for(lambda: host.ask("focus") == "focus editor", "the dialog closes on Enter")
        host.settle()
        grown = shows_a_fresh_paint(host, f"the first line at {size} pt")
        grown.save_png(os.path.join(out, f"first-line-{size}.png"))
        # The highlight covers the grown line whole, its glyphs inside it.
        highlight = grown.pixel(5, 0)
        span = range(5, 150)  # inside the line's words at either size
        covered = 0
        while covered < grown.height and any(grown.pixel(x, covered) == highlight for x in span):
            covered += 1
        check(all(grown.pixel(x, 0) == highlight for x in span) and covered >= size * 96 // 72,
              f"the first line at {size} pt shows whole under its highlight: {covered} rows high")


def main():
    program, library, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    host = Host(program, library)
    steps = [types_english_and_vietnamese, undo_returns_text_and_screen, drags_a_floating_picture,
             find_takes_the_keys_after_a_picture_dialog, pages_through_a_long_document, prints_to_pdf,
             prints_from_a_wide_window, types_right_after_save_as, first_line_grows_whole,
             floats_in_any_window_width]
    return run_steps(host, steps, out)


if __name__ == "__main__":
    sys.exit(main())
