#!/usr/bin/env python3
"""The pupil's road through the desktop program on the sample course, with
mouse and keys from outside the program as a pupil's are.

    road.py road PROGRAM_FOLDER OUTPUT_FOLDER CLOSE_SECONDS
    road.py screen-modes PROGRAM_FOLDER OUTPUT_FOLDER CLOSE_SECONDS

`road`: start, unit 1, every section, each row of a drop-down and the right
answer, Check (the mark spoken), Redo, Check again, a recording played and
paused with two clicks at one spot, a recording left to end and played again
with one click where the pointer stayed, the Vietnamese text and back,
Vietnamese letters typed with digits in an answer field and Western ones in
the look-up table's search field, Check over a playing recording (which stops it), both
look-up tables with the wheel and Esc, help, the music, close.
`screen-modes`: full screen and back, hints (one by the right edge) and a
drop-down shown over the full-screen page (on the display's picture), every
such pop-up standing over the main window, typed as what it is, off the task
bar and titled with letters, a dialog in full screen, minimised from full
screen and given back, another program taking the keyboard (both under a
window manager), minimise and the desktop's restore (where no window manager
runs, minimise leaves the window where it is), a second start's words with
the window left as it was, typing after a modal dialog, the caption dragged
in equal steps. Each step asserts what shows (the screen, the
program's windows, the keyboard's owner, the sound written by SDL's disk
driver); a step that fails is reported and the road goes on. Each step's
screen is saved in the output folder.
"""
import contextlib
import os
import subprocess
import sys
import time
import traceback

from xprogram import Program, StepFailed, xdotool
from xhost import map_letters

# Places on the program's 800 x 600 screen.
CAPTION_TITLE = (279, 8, 410, 38)
SECTION_TABS = (20, 48, 760, 40)
PAGE = (0, 95, 800, 470)
EXERCISE = (190, 107, 545, 408)
FIRST_COMBO = (318, 202, 156, 30)
COMBOS = (318, 202, 170, 130)
PLAY_BUTTON = (192, 528, 28, 28)
POSITION_BAR = (256, 533, 322, 16)
EXERCISE_BUTTONS = (600, 524, 145, 36)
MUSIC_BUTTON = (5, 570, 36, 28)
UNIT_1 = (140, 210)
SECTIONS = [("vocabulary", 207, 67), ("grammar", 349, 67), ("testing", 478, 67), ("listening", 706, 67),
            ("lesson", 80, 67)]
SPEAK = (94, 223)
BETWEEN_TABS_AND_PAGE = (400, 92)
LISTEN_AND_READ = (94, 185)
COMBO_ARROW = (460, 216)
COMBO_ITEMS = 3  # "very", "very much" (the right one), "a lot of"
COMBO_RIGHT_ROW = 1
CHECK = (688, 541)
REDO = (723, 541)
PLAY = (205, 541)
VIETNAMESE = (653, 541)
ANSWER_FIELD = (350, 408)
GETTING_STARTED = (94, 148)
ANSWER_BOX = (ANSWER_FIELD[0] - 140, ANSWER_FIELD[1] - 12, 282, 24)
EXERCISE_TITLE = (400, 131)  # a click there takes the keyboard from the answer field
TABLES = [("irregular verbs", 723, 584), ("word families", 688, 584)]
# In the irregular verbs table's window: its search field, and a place on
# its list that takes the keyboard from the field.
SEARCH_FIELD = (121, 276, 142, 18)
VERB_LIST = (200, 150)
# Typed at a pupil's pace into an answer field: the digits make Vietnamese
# letters and the letters of other languages ("a9" is "ä").
VIETNAMESE_KEYS = {"digits": ("Vie65t d9i d9a9", None), "letters": ("Việt đi đä", "Việt đi đä"),
                   "plain": ("Viet di da", None)}
# The tables' search field types with the international keyboard's digits;
# a digit that marks nothing after a letter is left out.
SEARCH_KEYS = {"digits": ("e2 c7 d9 b1", None), "letters": ("è ç d b", "è ç d b"), "plain": ("e c d b", None)}
HELP = (770, 584)
HELP_SECOND_PAGE = (93, 134)  # in the help window
HELP_CLOSE = (93, 298)  # in the help window
MARK_CLOSE = (236, 14)  # in the mark's window
MUSIC = (22, 584)
MINIMISE = (731, 15)
FULL_SCREEN = (757, 15)
CLOSE = (783, 15)
CAPTION_GRIP = (150, 20)  # the caption bar where it holds nothing
# Equal steps: after each the pointer stands where it stood in the window
# after the one before, once the window has followed.
CAPTION_STEPS = [(50, 30)] * 2 + [(-5, -3)] * 4

TEXT_OF_COMBO = 120  # the first drop-down's text, left of its button
COMBO_FRAME = 6  # past its frame
HINT_BACKGROUND = (255, 255, 225)
SECOND_START_SAYS = "Velmorax9 already runs: this start ends.\n"


def ink_width(picture):
    """How wide the dark text of a drop-down's picture runs inside its frame."""
    dark = [x for x in range(COMBO_FRAME, min(TEXT_OF_COMBO, picture.width))
            for y in range(COMBO_FRAME, picture.height - COMBO_FRAME) if sum(picture.rows[y][3 * x:3 * x + 3]) < 300]
    return max(dark) - min(dark) + 1 if dark else 0


GL_LIBRARIES = ("libGL", "libEGL", "libglapi", "libgallium", "libLLVM", "libvulkan")

WAIT = 90  # seconds a step may take on a slow, loaded machine (the sanitizer build; a unit opens in 20 s at load 50)


class Road:
    def __init__(self, program, output):
        self.program = program
        self.output = output
        self.results = []
        self.shots = 0

    def step(self, name, action):
        try:
            action()
            self.results.append((name, None))
            print(f"ok      {name}", flush=True)
        except StepFailed as failure:
            self.results.append((name, str(failure)))
            print(f"FAILED  {name}: {failure}", flush=True)
        except Exception:  # the road goes on; the trace says what broke
            self.results.append((name, traceback.format_exc()))
            print(f"FAILED  {name}:\n{traceback.format_exc()}", flush=True)
        self.save(name)

    def save(self, name):
        """The program's screen, or the whole display in full screen."""
        p = self.program
        if p.process is None or p.process.poll() is not None:
            return
        self.shots += 1
        shown = p.display() if self.covers_display() else p.screen()
        shown.save_png(os.path.join(self.output, f"{self.shots:02d}-{name.replace(' ', '-')}.png"))

    def check(self, condition, message):
        if not condition:
            raise StepFailed(message)

    def pop_up_faults(self, window, window_type):
        """What keeps a window from being a pop-up of the main window: one
        that stands over it, is typed as what it is, is off the task bar and
        the pager, and is titled with letters, never with the numbers that
        stand for them."""
        p = self.program
        names = ("WM_TRANSIENT_FOR", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "WM_NAME", "_NET_WM_NAME")
        said = p.properties(window, *names)
        over = said["WM_TRANSIENT_FOR"]
        states = (said["_NET_WM_STATE"] or "").replace(",", " ").split()
        return [f"{name}: {said[name]}" for name, bad in (
            ("WM_TRANSIENT_FOR", over is None or int(over.split()[-1], 16) != p.main),
            ("_NET_WM_WINDOW_TYPE", said["_NET_WM_WINDOW_TYPE"] != window_type),
            ("_NET_WM_STATE", not {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}.issubset(states)),
            ("WM_NAME", "&#" in (said["WM_NAME"] or "")),
            ("_NET_WM_NAME", "&#" in (said["_NET_WM_NAME"] or ""))) if bad]

    def check_pop_up(self, window, window_type, what):
        faults = []

        def holds():
            faults[:] = self.pop_up_faults(window, window_type)
            return not faults

        try:
            self.program.wait_for(holds, WAIT, f"{what} is a pop-up of the main window ({self.program.main:#x})")
        except StepFailed as failure:
            raise StepFailed(f"{failure}: {'; '.join(faults)}")

    def wait_shown_over(self, place, before, what):
        """The display shows the window at `place` where it showed `before`
        (a grab of the whole display before the window opened)."""
        p = self.program
        left, top, width, height = place
        under = before.crop(left, top, width, height)
        p.wait_for(lambda: p.display().crop(left, top, width, height).differing_rows(under) >= height * 0.8, WAIT,
                   f"the display shows {what} at {left},{top} ({width} x {height}), not what was there before")

    # Steps shared by both roads.
    def start(self):
        p = self.program
        p.start()
        self.chooser = p.screen()
        p.wait_for(lambda: p.focused() == p.main, WAIT, "the main window has the keyboard")
        # SDL itself links Mesa's small buffer library (libgbm); GL proper and its drivers must stay out.
        mapped = {os.path.basename(path) for path in p.loaded_libraries()}
        gl = sorted(name for name in mapped if name.startswith(GL_LIBRARIES) or name.endswith("_dri.so"))
        self.check(not gl, f"a GL stack is loaded: {gl}")

    def open_unit(self):
        p = self.program
        p.click(*UNIT_1)
        p.wait_changed(CAPTION_TITLE, self.chooser.crop(*CAPTION_TITLE), WAIT, "the caption bar names the unit")
        p.wait_changed(SECTION_TABS, self.chooser.crop(*SECTION_TABS), WAIT, "the unit's sections show")

    def open_part(self, place):
        p = self.program
        before = p.part(*EXERCISE)
        p.click(*place)
        return p.wait_changed(EXERCISE, before, WAIT, f"the lesson part at {place} shows")

    def close_mark(self, first=None):
        """Waits for the mark's dialog and closes it; its picture."""
        p = self.program
        dialog = p.wait_new_window(WAIT, "the mark's dialog opens")
        x, y, width, height = p.geometry(dialog)
        # Drawn whole: on a loaded machine a dialog can show before it is painted.
        picture = p.wait_settled((0, 0, width, height), WAIT, "the mark's dialog rests", dialog)
        p.move(x - p.origin[0] + MARK_CLOSE[0], y - p.origin[1] + MARK_CLOSE[1])
        p.click_here()
        p.wait_window_gone(dialog, WAIT, "the mark's dialog closes")
        p.wait_for(lambda: p.focused() == p.main, 5, "the main window has the keyboard again")
        return picture

    def close(self, limit):
        p = self.program
        p.move(*CLOSE)
        p.click_here()
        took = p.seconds_to_end(limit)
        self.check(took is not None, f"the process still runs {limit} s after the close")

    # The road.
    def road(self, limit):
        self.step("start", self.start)
        self.step("unit 1", self.open_unit)
        self.step("every section", self.every_section)
        self.step("each row of the drop-down enters its item", self.drop_down_rows)
        self.step("the right drop-down answer", self.drop_down_answer)
        self.step("check, the mark spoken", self.first_check)
        self.step("redo clears the answers", self.redo)
        self.step("a drop-down answer after redo", self.drop_down_answer)
        self.step("check again, the same mark", self.second_check)
        self.step("play and pause at one spot", self.play_and_pause)
        self.step("the Vietnamese text and back at one spot", self.vietnamese_and_back)
        self.step("Vietnamese letters typed with digits", self.vietnamese_letters)
        self.step("Western letters typed with digits in the search field", self.search_field_letters)
        self.step("check stops a playing recording before the mark is spoken", self.check_over_recording)
        self.step("play again where the pointer stayed when the recording ended", self.play_after_the_end)
        for name, x, y in TABLES:
            self.step(f"the {name} table with the wheel and Esc", lambda x=x, y=y: self.table(x, y))
        self.step("help", self.help)
        self.step("music", self.music)
        self.step("close", lambda: self.close(limit))

    def every_section(self):
        p = self.program
        # The unit opens under the pointer, which lights the lesson part
        # beneath it; the page must rest unlit, or that light going out would
        # pass for the next section showing.
        p.move(*BETWEEN_TABS_AND_PAGE)
        seen = [p.wait_settled(PAGE, WAIT, "the page rests with nothing lit")]
        for name, x, y in SECTIONS:
            p.click(x, y)
            p.wait_changed(PAGE, seen[-1], WAIT, f"the {name} section shows")
            seen.append(p.wait_settled(PAGE, WAIT, f"the {name} section is drawn whole"))
            self.save(f"section {name}")
        distinct = {tuple(picture.rows) for picture in seen[1:]}
        self.check(len(distinct) == len(SECTIONS), "two sections show the same page")

    def open_speak(self):
        p = self.program
        self.open_part(SPEAK)
        self.unanswered = p.wait_settled(COMBOS, WAIT, "the drop-downs rest unanswered")

    def choose_row(self, row, on_display=None):
        """Opens the first drop-down and clicks the middle of the row; the
        list's place on the display. `on_display` maps a point of the screen
        to the display in full screen."""
        p = self.program
        field = p.part(*FIRST_COMBO) if on_display is None else p.display()
        arrow = p.point(*COMBO_ARROW) if on_display is None else on_display(*COMBO_ARROW)
        xdotool(p.env, "mousemove", *arrow)
        time.sleep(0.2)
        p.click_here()
        drop_list = p.wait_new_window(WAIT, "the drop-down's list opens")
        placed = p.geometry(drop_list)
        self.check_pop_up(drop_list, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "the drop-down's list")
        if on_display is not None:
            self.wait_shown_over(placed, field, "the drop-down's list")
            self.save("the drop-down's list in full screen")
        left, top, width, height = placed
        row_height = (height - 6) / COMBO_ITEMS
        xdotool(p.env, "mousemove", left + width // 3, int(top + 3 + row_height * (row + 0.5)))
        time.sleep(0.2)
        p.click_here()
        p.wait_window_gone(drop_list, WAIT, "the drop-down's list closes on a choice")
        if on_display is None:
            p.wait_changed(FIRST_COMBO, field, WAIT, "the drop-down shows the word chosen")
        return placed

    def answer_picture(self):
        return self.program.wait_settled(FIRST_COMBO, WAIT, "the drop-down rests")

    def drop_down_answer(self):
        self.choose_row(COMBO_RIGHT_ROW)
        self.check(self.answer_picture().same(self.right_answer), "the drop-down entered another item than the row clicked")

    def drop_down_rows(self):
        """Each row of the list enters its own item: "very", "a lot of" and
        "very much" in the order of their width."""
        if not hasattr(self, "unanswered"):
            self.open_speak()
        rows = []
        for row in range(COMBO_ITEMS):
            self.choose_row(row)
            rows.append(self.answer_picture())
        widths = [ink_width(picture) for picture in rows]
        self.check(len({tuple(picture.rows) for picture in rows}) == COMBO_ITEMS, "two rows entered the same item")
        self.check(widths[0] < widths[2] < widths[1], f"the rows entered items of widths {widths}, not very, "
                   "very much and a lot of")
        self.right_answer = rows[COMBO_RIGHT_ROW]

    def first_check(self):
        p = self.program
        mark = p.sound.mark()
        p.click(*CHECK)
        self.first_mark = self.close_mark()
        self.check(p.sound.sounded_since(mark, 5), "the mark was not spoken (silent samples)")

    def redo(self):
        p = self.program
        before = p.part(*EXERCISE_BUTTONS)
        p.click(*REDO)
        p.wait_changed(EXERCISE_BUTTONS, before, WAIT, "Redo brings Check back")
        p.wait_same(COMBOS, self.unanswered, 5, "Redo leaves every drop-down as it was before the answer")

    def second_check(self):
        p = self.program
        p.click(*CHECK)
        second = self.close_mark()
        if not second.same(self.first_mark):
            self.first_mark.save_png(os.path.join(self.output, "mark-first.png"))
            second.save_png(os.path.join(self.output, "mark-after-redo.png"))
            raise StepFailed("the same answer after Redo got another mark")

    def play_and_pause(self):
        p = self.program
        self.open_part(LISTEN_AND_READ)
        time.sleep(0.5)
        p.window_picture(p.main).save_png(os.path.join(self.output, "lesson-screen.png"))
        stopped = p.part(*PLAY_BUTTON)
        start_of_bar = p.part(*POSITION_BAR)
        mark = p.sound.mark()
        p.click(*PLAY)
        p.wait_changed(PLAY_BUTTON, stopped, WAIT, "Play turns into Pause")
        self.check(p.sound.sounded_since(mark, 5), "the recording is silent")
        p.click_here()  # the same spot: Pause
        p.move(*LISTEN_AND_READ)  # Play, under the pointer, would show lit
        p.wait_same(PLAY_BUTTON, stopped, 5, "Pause, clicked where Play was, turns back into Play")
        self.check(not p.part(*POSITION_BAR).same(start_of_bar), "the recording ended instead of pausing")

    def vietnamese_and_back(self):
        p = self.program
        english = p.part(*EXERCISE)
        p.click(*VIETNAMESE)
        p.wait_changed(EXERCISE, english, WAIT, "the Vietnamese text shows")
        time.sleep(0.3)
        p.click_here()  # the same spot: back to English
        p.wait_same(EXERCISE, english, 10, "the English text shows again after a click at the same spot")

    def answer_field_after_typing(self, keys, unicode_text=None):
        """The answer field's picture once `keys` (or the text itself, as a
        keyboard layout would send it) are typed into the emptied field."""
        p = self.program
        p.click(*ANSWER_FIELD)
        p.key("End")
        for _ in range(20):
            p.key("BackSpace")
        p.wait_settled(ANSWER_BOX, WAIT, "the answer field is emptied")
        p.type(unicode_text if unicode_text is not None else keys)
        p.wait_settled(ANSWER_BOX, WAIT, f"the answer field takes {keys!r}")
        p.click(*EXERCISE_TITLE)  # no caret in the picture
        return p.wait_settled(ANSWER_BOX, WAIT, "the answer field rests without the keyboard")

    def vietnamese_letters(self):
        # The exercise of "Listen and Read" shows, its answer field empty.
        # The letters sit on keys of their own before any is typed: xdotool
        # would otherwise map each onto a spare key just before pressing it,
        # and a busy program could read the key after the mapping changed.
        map_letters(VIETNAMESE_KEYS["letters"][0])
        fields = {name: self.answer_field_after_typing(*keys) for name, keys in VIETNAMESE_KEYS.items()}
        self.compare_letters(fields, "answer-field")

    def compare_letters(self, fields, name):
        fields["digits"].save_png(os.path.join(self.output, f"{name}-digits.png"))
        try:
            self.check(fields["digits"].same(fields["letters"]),
                       "the digits did not make the letters a keyboard layout sends")
            self.check(not fields["digits"].same(fields["plain"]), "the digits left the letters without their marks")
        except StepFailed:
            for kind, picture in fields.items():
                picture.save_png(os.path.join(self.output, f"{name}-{kind}.png"))
            raise

    def search_field_letters(self):
        """The irregular verbs table's search field composes with the
        international keyboard's digits, every key typed once."""
        p = self.program
        map_letters(SEARCH_KEYS["letters"][0])
        p.click(*TABLES[0][1:])
        table = p.wait_new_window(WAIT, "the irregular verbs table opens")
        left, top, _, _ = p.geometry(table)

        def at(x, y):
            p.move(left - p.origin[0] + x, top - p.origin[1] + y)

        def field_after_typing(keys, unicode_text=None):
            at(SEARCH_FIELD[0] + 4, SEARCH_FIELD[1] + SEARCH_FIELD[3] // 2)
            p.click_here()
            p.key("End")
            for _ in range(20):
                p.key("BackSpace")
            p.wait_settled(SEARCH_FIELD, WAIT, "the search field is emptied", table)
            p.type(unicode_text if unicode_text is not None else keys)
            p.wait_settled(SEARCH_FIELD, WAIT, f"the search field takes {keys!r}", table)
            at(*VERB_LIST)  # no caret in the picture
            p.click_here()
            return p.wait_settled(SEARCH_FIELD, WAIT, "the search field rests without the keyboard", table)

        try:
            fields = {name: field_after_typing(*keys) for name, keys in SEARCH_KEYS.items()}
            self.compare_letters(fields, "search-field")
        finally:
            p.key("Escape")
            p.wait_window_gone(table, WAIT, "Esc closes the table")

    def check_over_recording(self):
        """Play, then Check a second later: the recording stops, and only the
        mark is heard."""
        p = self.program
        p.move(*LISTEN_AND_READ)  # Play unlit
        stopped = p.wait_settled(PLAY_BUTTON, WAIT, "the recording bar rests")
        mark = p.sound.mark()
        p.click(*PLAY)
        p.wait_changed(PLAY_BUTTON, stopped, WAIT, "Play turns into Pause")
        self.check(p.sound.sounded_since(mark, 5), "the recording is silent")
        time.sleep(1)
        p.click(*CHECK)
        self.close_mark()
        p.move(*LISTEN_AND_READ)
        p.wait_same(PLAY_BUTTON, stopped, 5, "Check turns Pause back into Play")
        mark = p.sound.mark()
        self.check(not p.sound.sounded_since(mark, 3), "the recording still sounds after Check")

    def play_after_the_end(self):
        p = self.program
        self.open_part(GETTING_STARTED)
        time.sleep(0.5)
        p.move(*LISTEN_AND_READ)  # Play unlit
        stopped = p.wait_settled(PLAY_BUTTON, WAIT, "the recording bar rests")
        start_of_bar = p.part(*POSITION_BAR)
        p.move(*PLAY)
        lit_play = p.part(*PLAY_BUTTON)
        p.click_here()
        p.wait_changed(PLAY_BUTTON, lit_play, WAIT, "Play turns into Pause")
        p.wait_changed(POSITION_BAR, start_of_bar, WAIT, "the recording plays")
        # The pointer stays on the button while the recording ends by itself.
        p.wait_same(POSITION_BAR, start_of_bar, 60, "the recording ends and its bar goes back to the start")
        # Play, lit or not: the pointer has not moved since Pause took its place.
        play = p.wait_for(lambda: next((shown for shown in [p.part(*PLAY_BUTTON)]
                                        if shown.same(lit_play) or shown.same(stopped)), None),
                          5, "Play shows again under the pointer")
        mark = p.sound.mark()
        p.click_here()
        p.wait_changed(PLAY_BUTTON, play, 5, "one click where the pointer stayed plays the recording again")
        self.check(p.sound.sounded_since(mark, 5), "the recording played again is silent")
        p.wait_changed(POSITION_BAR, start_of_bar, WAIT, "the bar follows the recording played again")
        p.click_here()  # Pause
        p.move(*LISTEN_AND_READ)
        p.wait_same(PLAY_BUTTON, stopped, 5, "Pause turns back into Play")

    def table(self, x, y):
        p = self.program
        p.click(x, y)
        table = p.wait_new_window(WAIT, "the table opens")
        left, top, width, height = p.geometry(table)
        p.move(left - p.origin[0] + width // 2, top - p.origin[1] + height // 2)
        time.sleep(0.5)
        first = p.window_picture(table)
        for _ in range(3):
            p.click_here(5)
        try:
            p.wait_for(lambda: not p.window_picture(table).same(first), 5, "the wheel scrolls the table")
        finally:
            p.key("Escape")
            try:
                p.wait_window_gone(table, 5, "Esc closes the table")
            finally:
                if table in p.windows():
                    p.move(left - p.origin[0] + width - 14, top - p.origin[1] + 15)
                    p.click_here()
                    p.wait_window_gone(table, WAIT, "the table's close button closes it")

    def help(self):
        p = self.program
        p.click(*HELP)
        window = p.wait_new_window(WAIT, "help opens")
        left, top, _, _ = p.geometry(window)
        time.sleep(0.5)
        first = p.window_picture(window)
        p.move(left - p.origin[0] + HELP_SECOND_PAGE[0], top - p.origin[1] + HELP_SECOND_PAGE[1])
        p.click_here()
        p.wait_for(lambda: not p.window_picture(window).same(first), WAIT, "help turns to its second page")
        self.save("help second page")
        p.move(left - p.origin[0] + HELP_CLOSE[0], top - p.origin[1] + HELP_CLOSE[1])
        p.click_here()
        p.wait_window_gone(window, WAIT, "help closes")

    def music(self):
        p = self.program
        before = p.part(*MUSIC_BUTTON)
        mark = p.sound.mark()
        p.click(*MUSIC)
        p.wait_changed(MUSIC_BUTTON, before, WAIT, "the music button turns into its off button")
        self.check(p.sound.sounded_since(mark, 8), "the music is silent")

    # Screen modes.
    def screen_modes(self, limit, window_manager):
        self.window_manager = window_manager
        self.step("start", self.start)
        if window_manager:
            self.step("minimise", self.minimise)
            self.step("a second start says only what it did, the window left minimised", self.second_start)
            self.step("the desktop restores it", self.restore)
        else:
            self.step("minimise leaves the window where it is, nothing could give it back", self.minimise_in_place)
            self.step("a second start says only what it did, the window left where it is", self.second_start)
        self.step("unit 1 after the restore", self.open_unit_stays)
        self.step("typing after a modal dialog", self.typing_after_dialog)
        self.step("the drop-down's answers in a window", self.drop_down_in_window)
        self.step("full screen fills the display", self.full_screen)
        self.step("a hint in full screen by its button", self.hint_in_full_screen)
        self.step("a drop-down in full screen enters the row clicked", self.drop_down_in_full_screen)
        self.step("full screen stays through a dialog", self.dialog_in_full_screen)
        if window_manager:
            self.step("minimised from full screen, one activation brings it back in full screen",
                      self.minimise_from_full_screen)
            self.step("another program leaves full screen and coming back enters it", self.another_program)
        self.step("back in a window", self.back_in_window)
        self.step("the answer chosen in full screen", self.answer_from_full_screen)
        self.step("a click after full screen", self.click_after_full_screen)
        self.step("the caption follows every equal step", self.caption_drag)
        self.step("close", lambda: self.close(limit))

    def display_means(self, picture, top, height):
        rows = picture.rows[top:top + height]
        count = sum(len(row) for row in rows) // 3
        return [sum(sum(row[c::3]) for row in rows) / count for c in range(3)]

    def full_screen(self):
        p = self.program
        window = p.screen()
        p.click(*FULL_SCREEN)
        display = p.display()
        p.wait_for(lambda: p.geometry(p.main)[2:] == (display.width, display.height), WAIT,
                   "the main window covers the display")
        time.sleep(1)
        left, top = self.on_display(0, 0)
        right, bottom = self.on_display(800, 600)
        shown = p.display().crop(left, top, right - left, bottom - top)
        scale = self.scale()
        for name, top, height in (("caption bar", 0, 48), ("bottom bar", 568, 32)):
            expected = self.display_means(window, top, height)
            found = self.display_means(shown, int(top * scale) + 2, int(height * scale) - 4)
            self.check(all(abs(a - b) < 24 for a, b in zip(expected, found)),
                       f"the display's {name} is not the screen's scaled: {found} against {expected}")

    def scale(self):
        """How much larger the screen shows in full screen."""
        display = self.program.display()
        return min(display.width / 800, display.height / 600)

    def on_display(self, x, y):
        """Where a point of the screen shows in full screen: the screen
        scaled to the display, centred, its shape kept."""
        display = self.program.display()
        scale = self.scale()
        return (int((display.width - 800 * scale) / 2 + x * scale), int((display.height - 600 * scale) / 2 + y * scale))

    def covers_display(self):
        display = self.program.display()
        return self.program.geometry(self.program.main)[2:] == (display.width, display.height)

    def hint_by_pointer(self, place, what):
        """Rests the pointer on a button in full screen; its hint's place."""
        p = self.program
        pointer = self.on_display(*place)
        xdotool(p.env, "mousemove", *pointer)
        hint = p.wait_new_window(WAIT, f"the {what} button's hint shows")

        def by_pointer():
            # One hint window serves every button: it may still stand where
            # the last hint showed until the program moves it.
            x, y, width, height = p.geometry(hint)
            near = x - 20 <= pointer[0] <= x + width + 20 and abs(y + height // 2 - pointer[1]) < 60
            return near, (x, y, width, height)

        try:
            p.wait_for(lambda: by_pointer()[0], WAIT, f"the {what} hint comes by the pointer")
        except StepFailed:
            pass  # said below with the hint's place
        near, (x, y, width, height) = by_pointer()
        display = p.display()
        self.check(near, f"the {what} hint at {x},{y} ({width} x {height}) stands away from the pointer at {pointer}")
        self.check(x >= 0 and x + width <= display.width, f"the {what} hint at {x} ({width} wide) leaves the display")
        faults = []
        try:
            p.wait_for(lambda: self.hint_seen(hint, pointer, faults), WAIT,
                       f"the display shows the {what} hint, a pop-up of the main window")
        except StepFailed as failure:
            raise StepFailed(f"{failure}: {'; '.join(faults)}")
        return hint

    def hint_seen(self, hint, pointer, faults):
        """Whether the display shows the hint's background around its letters
        where it stands, and it is a hint of the main window. A hint goes
        after a while: one gone before it was looked at is called up again."""
        p = self.program
        if hint not in p.windows():
            xdotool(p.env, "mousemove", *self.on_display(*BETWEEN_TABS_AND_PAGE))
            xdotool(p.env, "mousemove", *pointer)
            p.wait_for(lambda: hint in p.windows(), WAIT, "the hint shows again")
            return False
        left, top, wide, high = p.geometry(hint)
        shown = p.display().crop(left, top, wide, high)
        background = HINT_BACKGROUND[0] << 16 | HINT_BACKGROUND[1] << 8 | HINT_BACKGROUND[2]
        seen = sum(shown.pixel(i, j) == background for j in range(high) for i in range(wide)) * 3 > wide * high
        faults[:] = self.pop_up_faults(hint, "_NET_WM_WINDOW_TYPE_TOOLTIP") + ([] if seen else ["not on the display"])
        return not faults and hint in p.windows()

    def hint_in_full_screen(self):
        p = self.program
        xdotool(p.env, "mousemove", *self.on_display(*TABLES[0][1:]))
        time.sleep(0.3)
        hint = self.hint_by_pointer(HELP, "help")
        # The close button by the right edge, its hint window showing the help's a moment ago.
        hint = self.hint_by_pointer(CLOSE, "close")
        xdotool(p.env, "mousemove", *self.on_display(*BETWEEN_TABS_AND_PAGE))
        p.wait_window_gone(hint, WAIT, "the hint goes when the pointer leaves")

    def drop_down_in_window(self):
        self.open_speak()
        self.list_size = self.choose_row(COMBO_RIGHT_ROW)[2:]
        self.right_answer = self.answer_picture()
        self.choose_row(0)
        self.check(not self.answer_picture().same(self.right_answer), "two rows entered the same item")

    def drop_down_in_full_screen(self):
        """The list shows at the page's scale just below its field, and the
        row clicked there is the one entered."""
        left, top, width, height = self.choose_row(COMBO_RIGHT_ROW, self.on_display)
        below = self.on_display(FIRST_COMBO[0], FIRST_COMBO[1] + FIRST_COMBO[3])
        self.check(abs(left - below[0]) <= 6 and abs(top - below[1]) <= 6,
                   f"the list at {left},{top} does not stand just below its field at {below}")
        scaled = [round(length * self.scale()) for length in self.list_size]
        self.check(all(abs(a - b) <= 2 for a, b in zip((width, height), scaled)),
                   f"the list is {width} x {height} in full screen, not its {self.list_size[0]} x "
                   f"{self.list_size[1]} at the page's scale ({scaled[0]} x {scaled[1]})")

    def answer_from_full_screen(self):
        self.check(self.answer_picture().same(self.right_answer),
                   "the drop-down entered another item than the row clicked in full screen")

    @contextlib.contextmanager
    def other_program(self):
        """Another program's window on the desktop, by id: the desktop gives
        it the activation when the program's window goes."""
        p = self.program
        other = subprocess.Popen(["xlogo", "-geometry", "200x150+40+40"], env=p.env)
        try:
            def shown():  # xlogo names no process id on its window
                found = xdotool(p.env, "search", "--onlyvisible", "--classname", "xlogo").split()
                return int(found[0]) if found else None
            yield p.wait_for(shown, WAIT, "the other program shows")
        finally:
            other.kill()
            other.wait()

    def another_program(self):
        p = self.program
        with self.other_program() as window:
            xdotool(p.env, "windowactivate", window)
            p.wait_for(lambda: not self.covers_display(), WAIT, "full screen left when another program came")
            xdotool(p.env, "windowactivate", p.main)
            p.wait_for(self.covers_display, WAIT, "full screen entered again when the program came back")
            p.wait_for(lambda: p.focused() == p.main, WAIT, "the main window has the keyboard again")

    def minimise_from_full_screen(self):
        """Its Minimise button in full screen, then the activation a task bar
        gives, three times: each time it comes back in full screen and stays."""
        p = self.program
        with self.other_program():
            # The other program took the activation as it came: the program is given it back first.
            xdotool(p.env, "windowactivate", p.main)
            p.wait_for(self.covers_display, WAIT, "full screen entered again when the program came back")
            for round_ in range(1, 4):
                xdotool(p.env, "mousemove", *self.on_display(*MINIMISE))
                time.sleep(0.2)
                p.click_here()
                p.wait_for(lambda: p.main not in p.windows(), WAIT, f"round {round_}: the window goes from the display")
                xdotool(p.env, "windowactivate", p.main)
                p.wait_for(self.covers_display, WAIT, f"round {round_}: one activation brings it back in full screen")
                p.wait_for(lambda: p.focused() == p.main, WAIT, f"round {round_}: the main window has the keyboard")
                time.sleep(1)
                self.check(p.main in p.windows() and self.covers_display(),
                           f"round {round_}: the window left full screen or the display again")

    def caption_drag(self):
        p = self.program
        p.find_origin()
        before = p.geometry(p.main)
        p.move(*CAPTION_GRIP)
        xdotool(p.env, "mousedown", 1)
        try:
            expected = before[:2]
            for made, step in enumerate(CAPTION_STEPS, 1):
                xdotool(p.env, "mousemove_relative", "--", *step)
                expected = (expected[0] + step[0], expected[1] + step[1])
                p.wait_for(lambda: p.geometry(p.main)[:2] == expected, WAIT,
                           f"after step {made} of {CAPTION_STEPS} the window stands at {expected}, from {before[:2]}")
        finally:
            xdotool(p.env, "mouseup", 1)
        p.find_origin()

    def dialog_in_full_screen(self):
        p = self.program
        before = p.display()
        xdotool(p.env, "mousemove", *self.on_display(*TABLES[1][1:]))
        time.sleep(0.2)
        p.click_here()
        table = p.wait_new_window(WAIT, "the word-family table opens")
        time.sleep(0.5)
        self.save("the word-family table in full screen")
        self.check(self.covers_display(), "full screen left when the table opened")
        x, y, width, height = p.geometry(table)
        display = p.display()
        self.check(abs(x + width // 2 - display.width // 2) < 40 and abs(y + height // 2 - display.height // 2) < 40,
                   f"the table at {x},{y} ({width} x {height}) is not centred on the display")
        p.key("Escape")
        p.wait_window_gone(table, WAIT, "Esc closes the table")
        self.check(self.covers_display(), "full screen did not come back after the table")
        time.sleep(0.5)
        after = p.display()
        for name, top, height in (("caption bar", 0, 48), ("bottom bar", 568, 32)):
            scale = before.height / 600
            expected = self.display_means(before, int(top * scale) + 2, int(height * scale) - 4)
            found = self.display_means(after, int(top * scale) + 2, int(height * scale) - 4)
            self.check(all(abs(a - b) < 24 for a, b in zip(expected, found)),
                       f"the display's {name} changed across the table: {found} against {expected}")

    def back_in_window(self):
        p = self.program
        display = p.display()
        xdotool(p.env, "mousemove", *self.on_display(*FULL_SCREEN))
        time.sleep(0.1)
        p.click_here()
        p.wait_for(lambda: p.geometry(p.main)[2] < display.width, WAIT, "the main window leaves full screen")
        p.find_origin()

    def click_after_full_screen(self):
        p = self.program
        before = p.part(*PAGE)
        p.click(*SECTIONS[0][1:])
        p.wait_changed(PAGE, before, WAIT, "the first click after full screen opens the vocabulary section")

    def minimise(self):
        p = self.program
        p.click(*MINIMISE)
        p.wait_for(lambda: p.main not in p.windows(), WAIT, "the main window goes from the display")

    def minimise_in_place(self):
        p = self.program
        before = p.geometry(p.main)
        p.click(*MINIMISE)
        p.wait_for(p.idle, WAIT, "the program takes the click")
        self.check(p.main in p.windows() and p.geometry(p.main) == before,
                   "the main window left a display where nothing could give it back")
        p.wait_for(lambda: p.focused() == p.main, WAIT, "the main window keeps the keyboard")

    def second_start(self):
        """A second start ends at once saying so; the running copy does not
        show a minimised window (and a shown one stays shown)."""
        p = self.program
        shown = p.main in p.windows()
        code, said = p.start_again()
        self.check(code == 0, f"the second start ended with {code}")
        self.check(said == SECOND_START_SAYS, f"the second start said {said!r}, not {SECOND_START_SAYS!r}")
        p.wait_for(lambda: not p.signal_waiting(), WAIT, "the running copy takes the second start's signal")
        p.wait_for(p.idle, WAIT, "the running copy rests")
        self.check((p.main in p.windows()) == shown,
                   "the second start showed the minimised window" if not shown else "the window left the display")

    def restore(self):
        p = self.program
        xdotool(p.env, "windowactivate", p.main)
        p.wait_for(lambda: p.main in p.windows(), WAIT, "the main window is back")
        p.find_origin()
        p.wait_for(lambda: p.focused() == p.main, WAIT, "the main window has the keyboard")

    def open_unit_stays(self):
        self.chooser = self.program.screen()
        self.open_unit()
        time.sleep(1)
        self.check(self.program.main in self.program.windows(), "the main window minimised itself")

    def typing_after_dialog(self):
        p = self.program
        self.open_part(LISTEN_AND_READ)
        field = (ANSWER_FIELD[0] - 140, ANSWER_FIELD[1] - 12, 282, 24)
        empty = p.part(*field)
        p.click(*ANSWER_FIELD)
        p.type("pen pals")
        p.wait_changed(field, empty, WAIT, "typed letters show in the answer field")
        typed = p.wait_settled(field, WAIT, "the answer field takes every letter typed")
        p.click(*CHECK)
        self.close_mark()
        p.click(*REDO)
        p.wait_same(field, empty, WAIT, "Redo empties the answer field")
        p.move(*ANSWER_FIELD)
        p.click_here()
        p.type("pen pals")
        p.wait_same(field, typed, WAIT, "the letters typed after the dialog show")


def main():
    road_name, built, output, limit = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    os.makedirs(output, exist_ok=True)
    for old in os.listdir(output):
        if old.endswith(".png"):
            os.remove(os.path.join(output, old))
    program = Program(built, os.path.join(output, "run"))
    road = Road(program, output)
    try:
        if road_name == "road":
            road.road(limit)
        else:
            road.screen_modes(limit, window_manager=bool(os.environ.get("VX_WINDOW_MANAGER")))
    finally:
        program.stop()
    failed = [name for name, why in road.results if why]
    print(f"{road_name}: {len(road.results)} steps, {len(failed)} failed" + "".join(f"\n  {name}" for name in failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
