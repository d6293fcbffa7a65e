/*
 * Tests the edit window class as a program would use it: keys and mouse input go in through the
 * message queue, EM_ and clipboard messages are sent directly, and text, selection and parent
 * notifications are read back. The fixture's Edit gives each new control the focus, which is why
 * typed keys reach the one created last. Clipboard tests share a state that lives outside the
 * windows, so the fixture empties it after each test. Positions count both characters of a line
 * break.
 */
#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

class EditClassTest : public ControlTest {
 protected:
  // A test that expects no text on the clipboard would fail if an earlier one had left some there.
  void TearDown() override {
    if (OpenClipboard(0)) {
      EmptyClipboard();
      CloseClipboard();
    }
    ControlTest::TearDown();
  }
  HWND Edit(DWORD style = ES_AUTOHSCROLL, LPCWSTR text = u"") {
    const HWND edit = Control(u"edit", style | WS_BORDER, {10, 10, 210, 40}, text);
    SetFocus(edit);
    // Lets the focus change settle before the first key is typed.
    vxheadless::PumpMessages();
    return edit;
  }
  static std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  static POINT CharPoint(HWND edit, int index) {
    const LRESULT p = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
    // The message packs x into the low word and y into the high one. The cast to SHORT keeps a
    // negative x, which a character scrolled off to the left has. Two more down moves the point
    // from the line's top edge into the line.
    return POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD>(p))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD>(p))) + 2};
  }
  static std::u16string ClipboardText() {
    OpenClipboard(0);
    const auto* p = static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    // The text is copied while the memory is locked and the clipboard open. A null pointer gives
    // an empty string.
    std::u16string text = p ? p : u"";
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
    return text;
  }
};

TEST_F(EditClassTest, TypedKeysGoInAndEachChangeIsTold) {
  const HWND edit = Edit();
  Type("Hello");
  Press(VK_BACK);
  EXPECT_EQ(Text(edit), u"Hell");
  // Five letters and one backspace make six changes, with EN_UPDATE and EN_CHANGE sent for each.
  EXPECT_EQ(Notifications(edit, EN_CHANGE), 6);
  EXPECT_EQ(Notifications(edit, EN_UPDATE), 6);
  EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{4, 4}));
}

TEST_F(EditClassTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
  const HWND edit = Edit(ES_AUTOHSCROLL, u"hello");
  // With the caret at 5, two steps left under Shift select 3 to 5, the "lo" that the typed p then
  // replaces.
  SendMessageW(edit, EM_SETSEL, 5, 5);
  WithKey(VK_SHIFT, VK_LEFT);
  WithKey(VK_SHIFT, VK_LEFT);
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{3, 5}));
  Type("p");
  EXPECT_EQ(Text(edit), u"help");
  WithKey(VK_SHIFT, VK_HOME);
  Press(VK_DELETE);
  EXPECT_EQ(Text(edit), u"");
}

TEST_F(EditClassTest, UndoTakesBackTheLastStepAndASecondUndoRedoesIt) {
  const HWND edit = Edit(ES_AUTOHSCROLL, u"ab");
  EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
  SendMessageW(edit, EM_SETSEL, 2, 2);
  // Three keys in a row form one undo step, so a single EM_UNDO goes back to "ab".
  Type("cde");
  EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
  SendMessageW(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), u"ab");
  // The undo is itself the step taken back, so Ctrl+Z here restores the typed letters.
  WithKey(VK_CONTROL, 'Z');
  EXPECT_EQ(Text(edit), u"abcde");
  SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
  // Text set by the program counts as unmodified, although the user had changed the control
  // before.
  SetWindowTextW(edit, u"new");
  EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditClassTest, TheLimitStopsTypingAndPastingAndTellsEnMaxText) {
  const HWND edit = Edit();
  SendMessageW(edit, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
  // The first three letters fit and report EN_CHANGE. The fourth is refused and reports EN_MAXTEXT
  // in its place.
  Type("abcd");
  EXPECT_EQ(Text(edit), u"abc");
  EXPECT_EQ(Notifications(edit, EN_MAXTEXT), 1);
  EXPECT_EQ(Notifications(edit, EN_CHANGE), 3);
  // Replacing one of three characters under a limit of three leaves room for one, so only the X of
  // "XYZ" goes in.
  SendMessageW(edit, EM_SETSEL, 0, 1);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"XYZ"));
  EXPECT_EQ(Text(edit), u"Xbc");
  SetWindowTextW(edit, u"longer than three");
  EXPECT_EQ(Text(edit), u"longer than three");
}

TEST_F(EditClassTest, CutCopyAndPasteGoThroughTheClipboardAsUnicodeText) {
  const HWND edit = Edit(ES_AUTOHSCROLL, u"hello world");
  // Takes "hello " with its space, which is why the later paste at the end of "world" gives
  // "worldhello ".
  SendMessageW(edit, EM_SETSEL, 0, 6);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), u"world");
  EXPECT_EQ(ClipboardText(), u"hello ");
  SendMessageW(edit, EM_SETSEL, 5, 5);
  WithKey(VK_CONTROL, 'V');
  EXPECT_EQ(Text(edit), u"worldhello ");
  SendMessageW(edit, EM_SETSEL, 0, 5);
  WithKey(VK_CONTROL, 'C');
  EXPECT_EQ(ClipboardText(), u"world");
  SendMessageW(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(edit), u"hello ");
}

TEST_F(EditClassTest, ASingleLinePastesOnlyTheFirstLineAndAPasswordIsNeverCopied) {
  const HWND edit = Edit(ES_AUTOHSCROLL | ES_PASSWORD, u"secret");
  // From 0 to -1 selects the whole text. This selection is still in place at the paste below,
  // which therefore replaces "secret" altogether.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_COPY, 0, 0);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), u'*');
  // Also a single-line control, yet it holds and copies both lines. The cut to the first line
  // happens when the other one pastes.
  const HWND plain = Control(u"EDIT", ES_AUTOHSCROLL, {10, 50, 200, 70}, u"line1\r\nline2");
  SendMessageW(plain, EM_SETSEL, 0, -1);
  SendMessageW(plain, WM_COPY, 0, 0);
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), u"line1");
}

TEST_F(EditClassTest, ReadOnlyAndNumberEditsRefuseWhatTheyDoNotTake) {
  const HWND edit = Edit(ES_AUTOHSCROLL | ES_READONLY, u"fixed");
  Type("x");
  Press(VK_BACK);
  EXPECT_EQ(Text(edit), u"fixed");
  EXPECT_EQ(Notifications(edit, EN_CHANGE), 0);
  SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
  SendMessageW(edit, EM_SETSEL, 5, 5);
  Type("d");
  EXPECT_EQ(Text(edit), u"fixedd");
  // Creating this edit moves the focus to it, so the keys typed next go here. The letters are
  // dropped and the digits stay.
  const HWND number = Edit(ES_NUMBER);
  Type("a1b2");
  EXPECT_EQ(Text(number), u"12");
}

TEST_F(EditClassTest, FocusIsToldToTheParent) {
  const HWND edit = Edit();
  EXPECT_EQ(Notifications(edit, EN_SETFOCUS), 1);
  SetFocus(host_);
  EXPECT_EQ(Notifications(edit, EN_KILLFOCUS), 1);
}

TEST_F(EditClassTest, MouseClicksPlaceTheCaretDragsSelectAndDoubleClicksTakeAWord) {
  const HWND edit = Edit(ES_AUTOHSCROLL, u"alpha beta");
  ClickAt(edit, CharPoint(edit, 2));
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{2, 2}));
  // Separates this press from the click before it, which would otherwise make a double click and
  // select a word.
  vxclock::Advance(1000 * 1000);
  vxheadless::PressButton(OnScreen(edit, CharPoint(edit, 1)));
  vxheadless::MoveMouse(OnScreen(edit, CharPoint(edit, 4)));
  vxheadless::ReleaseButton(OnScreen(edit, CharPoint(edit, 4)));
  vxheadless::PumpMessages();
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{1, 4}));
  vxclock::Advance(1000 * 1000);
  // Index 7 is the e of "beta", whose letters run from 6 up to 10, the selection the double click
  // should give.
  const POINT inBeta = OnScreen(edit, CharPoint(edit, 7));
  vxheadless::Click(inBeta);
  vxheadless::Click(inBeta);
  vxheadless::PumpMessages();
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{6, 10}));
}

struct LineQuery {
  UINT message;
  WPARAM wParam;
  LRESULT expected;
};

TEST_F(EditClassTest, AMultiLineEditAnswersLineQueries) {
  const HWND edit = Edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, u"one\r\ntwo\r\nthree");
  // The lines start at 0, 5 and 10, each break taking two positions. EM_LINEINDEX takes a line
  // number and answers -1 past the last one, while EM_LINELENGTH takes a character position: 11
  // lies in "three", so the answer is 5.
  const LineQuery queries[] = {
      {EM_GETLINECOUNT, 0, 3}, {EM_LINEINDEX, 1, 5},     {EM_LINEINDEX, 2, 10}, {EM_LINEINDEX, 3, -1},
      {EM_LINEFROMCHAR, 6, 1}, {EM_LINEFROMCHAR, 15, 2}, {EM_LINELENGTH, 5, 3}, {EM_LINELENGTH, 11, 5},
  };
  for (const LineQuery& q : queries)
    EXPECT_EQ(SendMessageW(edit, q.message, q.wParam, 0), q.expected)
        << std::hex << q.message << " " << q.wParam;
  WCHAR line[16] = {};
  // EM_GETLINE reads the buffer's size in characters from its first word, so this must be set
  // before the call. The copied line need not be terminated, hence the explicit length 5 below.
  line[0] = 16;
  ASSERT_EQ(SendMessageW(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 5);
  EXPECT_EQ(std::u16string(line, 5), u"three");
  SendMessageW(edit, EM_SETSEL, 3, 3);
  Press(VK_RETURN);
  Type("x");
  EXPECT_EQ(Text(edit), u"one\r\nx\r\ntwo\r\nthree");
  Press(VK_DOWN);
  // A position of -1 asks for the line that holds the caret.
  EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, -1, 0), 2);
}

TEST_F(EditClassTest, AMultiLineEditWrapsWithoutHorizontalScrolling) {
  const HWND edit = Edit(ES_MULTILINE, u"");
  std::u16string words;
  // 150 characters in a control 200 wide cannot fit on two lines. Without ES_AUTOHSCROLL they
  // wrap, so the line count grows though the text has no break.
  for (int i = 0; i < 30; ++i) words += u"word ";
  SetWindowTextW(edit, words.c_str());
  EXPECT_GT(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // Moving the caret to the end does not have to scroll by itself. EM_SCROLLCARET asks for it, and
  // the first visible line then leaves 0.
  SendMessageW(edit, EM_SETSEL, words.size(), words.size());
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// A single-line edit that scrolled its text left while narrow shows it
// whole again once it is wide enough: no character stays hidden at the
// left with room to spare on the right.
TEST_F(EditClassTest, ASingleLineEditMadeWiderShowsTheTextItHadScrolledAway) {
  const HWND edit = Edit();
  // Where the first character stands with nothing scrolled, the mark that the widened control must
  // return to.
  const int left = CharPoint(edit, 0).x;
  SetWindowPos(edit, 0, 0, 0, 30, 30, SWP_NOMOVE | SWP_NOZORDER);
  Type("abcdefghijklmnopqrstuvwxyz");
  vxheadless::PumpMessages();
  ASSERT_LT(CharPoint(edit, 0).x, left);
  SetWindowPos(edit, 0, 0, 0, 400, 30, SWP_NOMOVE | SWP_NOZORDER);
  vxheadless::PumpMessages();
  EXPECT_EQ(CharPoint(edit, 0).x, left);
  EXPECT_EQ(Text(edit), u"abcdefghijklmnopqrstuvwxyz");
}

TEST_F(EditClassTest, TheParentPicksTheColoursThroughWmCtlColorEdit) {
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  Handler() = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CTLCOLOREDIT) return static_cast<LRESULT>(red);
    return std::nullopt;
  };
  const HWND edit = Edit();
  InvalidateRect(edit, nullptr, TRUE);
  // The edit is empty, so this point shows the bare background brush, red in the surface's byte
  // order.
  EXPECT_EQ(PixelAt(edit, {150, 10}), 0xFF0000u);
  // From here the host no longer answers with the red brush, so the read-only background is the
  // default one. It also has to precede the deletion of the brush.
  Handler() = nullptr;
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  EXPECT_EQ(PixelAt(edit, {150, 10}), SurfaceColor(GetSysColor(COLOR_3DFACE)))
      << "a read-only edit asks WM_CTLCOLORSTATIC";
  DeleteObject(red);
}

}  // namespace

namespace {

// The formatting rectangle set without a repaint is what EM_GETRECT reads
// back and what lines wrap to; a null one gives the client area back.
TEST_F(EditClassTest, TheFormattingRectangleIsSetReadBackAndReset) {
  const HWND edit = Edit(ES_MULTILINE, u"one two three four");
  RECT initial{};
  // Kept from before the change, as the value that the reset has to bring back.
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&initial));
  const RECT narrow{2, 0, 40, 31};
  SendMessageW(edit, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&narrow));
  RECT read{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read.left, 2);
  EXPECT_EQ(read.right, 40);
  EXPECT_EQ(read.bottom, 31);
  // The rectangle is 38 wide, too narrow for "one two three four" on one line, so the count shows
  // that the lines were laid out again.
  EXPECT_GT(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 1);
  SendMessageW(edit, EM_SETRECTNP, 0, 0);
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read.left, initial.left);
  EXPECT_EQ(read.right, initial.right);
}

}  // namespace
