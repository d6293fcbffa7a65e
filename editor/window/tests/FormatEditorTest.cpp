/*
 * Checks the editor window itself: creation and destruction, its timer, class registration,
 * scrolling, caret placing and the handling of typed characters. The tests send window messages
 * and then read the editor object behind the handle. Time is simulated, so timer results are
 * exact. Several tests widen LayoutRect directly to give the window something to scroll, and
 * LayoutAll has to follow where the text must be laid out to the new width.
 */
#include "editor/window/FormatEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/Headless.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/messages/MessageCodes.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/editor/EditorWindowFixture.h"

namespace vxedit {
namespace {

using FormatEditorTest = EditorWindowTest;

TEST_F(FormatEditorTest, NewEditorStartsEmpty) {
  const HWND hwnd = MakeEditor(false);
  ASSERT_NE(hwnd, 0u);
  TFormatEditor& editor = Editor(hwnd);
  EXPECT_EQ(editor.State().Lines.Count(), 1);
  EXPECT_EQ(editor.State().Caret(), 0u);
  EXPECT_EQ(editor.State().Lines.TopLine, 0);
  EXPECT_EQ(editor.Editing.Undo.Limit, 10);
  EXPECT_EQ(Count(FEN_GETSYSTEMFONT), 1);
  EXPECT_STREQ(editor.SystemFace(), "Tahoma");
}

TEST_F(FormatEditorTest, TimerTicksEveryHundredMilliseconds) {
  const HWND hwnd = MakeEditor(false);
  TFormatEditor& editor = Editor(hwnd);
  editor.State().StartBurst(5);
  // 99 ms bring no tick and the 100th takes the count from 5 to 4. Three more ticks leave 4 - 3 =
  // 1.
  vxheadless::AdvanceTime(99);
  EXPECT_EQ(editor.State().TypingBurst(), 5);
  vxheadless::AdvanceTime(1);
  EXPECT_EQ(editor.State().TypingBurst(), 4);
  for (int tick = 0; tick < 3; ++tick) vxheadless::AdvanceTime(100);
  EXPECT_EQ(editor.State().TypingBurst(), 1);
}

TEST_F(FormatEditorTest, WindowPropertyLivesWithTheWindow) {
  // The count is compared with its value at the start, so editors alive elsewhere do not disturb
  // it.
  const std::size_t before = LiveEditorCount();
  const HWND hwnd = MakeEditor(false);
  EXPECT_NE(GetPropW(hwnd, kEditorProperty), 0u);
  EXPECT_EQ(LiveEditorCount(), before + 1);
  DestroyWindow(hwnd);
  EXPECT_EQ(LiveEditorCount(), before);
  EXPECT_EQ(EditorOf(hwnd), nullptr);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETVERSION, 0, 0), 0);  // the handle reaches no object
}

TEST_F(FormatEditorTest, InitRunTwiceRegistersNothing) {
  WNDCLASSW wc;
  EXPECT_TRUE(GetClassInfoW(0, kDrawEditorClass, &wc));
  // The removed class serves as a marker: had the second InitEditorLib registered anything, the
  // class would be back.
  UnregisterClassW(kDrawEditorClass, 0);
  // The formatted class is there: nothing is looked at or registered.
  EXPECT_TRUE(InitEditorLib());
  EXPECT_FALSE(GetClassInfoW(0, kDrawEditorClass, &wc));
  DoneEditorLib();
  // After DoneEditorLib the call registers both classes again, which also leaves them in place for
  // later tests.
  EXPECT_TRUE(InitEditorLib());
  EXPECT_TRUE(GetClassInfoW(0, kDrawEditorClass, &wc));
  EXPECT_TRUE(GetClassInfoW(0, kFormattedEditorClass, &wc));
  EXPECT_EQ(wc.style & CS_GLOBALCLASS, CS_GLOBALCLASS);
}

TEST_F(FormatEditorTest, HorizontalStepsAreEightPixels) {
  const HWND hwnd = MakeEditor(false);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, 0);
  TFormatEditor& editor = Editor(hwnd);
  // Wider than the 200 pixel window, so there is room to scroll to the right.
  editor.LayoutRect.right = 500;
  SendMessageW(hwnd, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(editor.HorizontalOrigin(), 8);
  SendMessageW(hwnd, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(editor.HorizontalOrigin(), 16);
  SendMessageW(hwnd, WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(editor.HorizontalOrigin(), 8);
  SendMessageW(hwnd, WM_HSCROLL, SB_LINELEFT, 0);  // below 9: to 0
  EXPECT_EQ(editor.HorizontalOrigin(), 0);
}

// The expert option lets the object dialogs offer linking a file; setting
// options that differ only in the layout width leaves it as it was.
TEST_F(FormatEditorTest, TheExpertOptionOffersLinking) {
  const HWND hwnd = MakeEditor(false);
  TFormatEditor& editor = Editor(hwnd);
  EXPECT_EQ(editor.State().Objects.AllowLink, 0);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL | FEO_EXPERT);
  EXPECT_EQ(editor.State().Objects.AllowLink, 1);
  // FEO_CONTROL is dropped here while FEO_EXPERT stays, and linking stays with it. The next call
  // does the reverse and takes linking away.
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_EXPERT);
  EXPECT_EQ(editor.State().Objects.AllowLink, 1);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL);
  EXPECT_EQ(editor.State().Objects.AllowLink, 0);
}

// A host scroll bar that logs what it is told.
std::vector<Notice>& BarLog() {
  // Static because the window procedure cannot reach a test's local variables. It keeps its
  // entries between uses, so clear it before counting.
  static std::vector<Notice> log;
  return log;
}
LRESULT BarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Notice is reused as a plain record of message, wParam and lParam. Other messages go unlogged.
  if (message == ASB_SETMAXRANGE || message == ASB_SETPOSITION) BarLog().push_back({message, wParam, lParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(FormatEditorTest, HostBarsGetPositionsPlusOne) {
  WNDCLASSW wc;
  wc.lpfnWndProc = BarProc;
  wc.lpszClassName = u"VxHostBar";
  RegisterClassW(&wc);
  const HWND bar = CreateWindowExW(0, u"VxHostBar", u"", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  const HWND hwnd = MakeEditor(false);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, 0);
  TFormatEditor& editor = Editor(hwnd);
  editor.LayoutRect.right = 500;
  BarLog().clear();
  SendMessageW(hwnd, FEM_SETHSCROLLBAR, bar, 0);
  // The range comes first, then the position. The range runs from 1 to 500 - 200 + 9 = 309: layout
  // width less window width, plus 9.
  ASSERT_EQ(BarLog().size(), 2u);
  EXPECT_EQ(BarLog()[0].WParam, 1u);
  EXPECT_EQ(BarLog()[0].LParam, 500 - 200 + 9);
  EXPECT_EQ(BarLog()[1].LParam, 1);  // origin 0, sent as 1
  // A thumb position from the host bar counts from 1.
  SendMessageW(hwnd, WM_HSCROLL, SB_THUMBPOSITION, 41);
  EXPECT_EQ(editor.HorizontalOrigin(), 40);
  // The position is read from lParam, not from the high word of wParam as with a standard scroll
  // bar: 51 - 1 = 50.
  SendMessageW(hwnd, WM_HSCROLL, SB_THUMBTRACK, 51);
  EXPECT_EQ(editor.HorizontalOrigin(), 50);
  // The vertical host bar counts lines from 1 the same way.
  SetText(hwnd, u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
  BarLog().clear();
  SendMessageW(hwnd, FEM_SETVSCROLLBAR, bar, 0);
  ASSERT_GE(BarLog().size(), 2u);
  // Searches the log since it was last cleared, so the order and number of messages to the bar do
  // not matter.
  const auto sentPosition = [](LPARAM position) {
    return std::any_of(BarLog().begin(), BarLog().end(),
                       [&](const Notice& n) { return n.Code == ASB_SETPOSITION && n.LParam == position; });
  };
  EXPECT_TRUE(sentPosition(1));  // line 0
  SendMessageW(hwnd, WM_VSCROLL, SB_THUMBTRACK, 4);
  EXPECT_EQ(editor.State().Lines.TopLine, 3);
  EXPECT_TRUE(sentPosition(4));
  // The editor goes first because it has been given the bar's handle, and the class goes last
  // because it cannot be unregistered while a window uses it.
  DestroyWindow(hwnd);
  DestroyWindow(bar);
  UnregisterClassW(u"VxHostBar", 0);
}

TEST_F(FormatEditorTest, CaretIsClampedInsideTheClientArea) {
  const HWND hwnd = MakeEditor(false);
  SetText(hwnd, u"a long line that runs well past the right edge of the window");
  TFormatEditor& editor = Editor(hwnd);
  SendMessageW(hwnd, FEM_SHOWSCROLLBARS, 0, 0);
  editor.LayoutRect.right = 1000;  // a layout wider than the window
  // LayoutRect was changed directly, so the text has to be laid out again before the caret is
  // placed.
  editor.LayoutAll();
  SetFocus(hwnd);
  editor.SetCaret(DWORD(editor.State().TextLength()));
  POINT caret{};
  GetCaretPos(&caret);
  // The text's end lies far beyond the window, so the caret is held 3 pixels before the right
  // edge, at 197.
  EXPECT_EQ(caret.x, 200 - 3);
  EXPECT_LE(caret.x + kCaretWidth, 200) << "the whole caret lies in the client area";
}

}  // namespace
}  // namespace vxedit

namespace vxedit {
namespace {

TEST_F(FormatEditorTest, CaretScrollsIntoViewWithoutTheControlOption) {
  const HWND hwnd = MakeEditor(false);
  SetText(hwnd, u"a long line that runs well past the right edge of the window");
  TFormatEditor& editor = Editor(hwnd);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_NOSCROLLBAR);
  editor.LayoutRect.right = 1000;
  editor.LayoutAll();
  editor.SetCaret(DWORD(editor.State().TextLength()));
  // The caret's x is 5 + 60 × 10; it ends 10 pixels inside the window.
  EXPECT_EQ(editor.HorizontalOrigin(), 605 - 200 + 10);
  // Position 3 is at 5 + 3 × 10 = 35, which is in view from the left edge.
  editor.SetCaret(3);
  EXPECT_EQ(editor.HorizontalOrigin(), 0);  // SetCaret starts from the left edge
}

TEST_F(FormatEditorTest, CharactersGoToTheHostWhileEditingIsOff) {
  const HWND hwnd = MakeEditor(false);
  SendMessageW(hwnd, WM_CHAR, 'a', 0);
  // While editing is on, the letter goes into the text and the host hears nothing.
  EXPECT_EQ(Count(FEN_KEYDOWN), 0);
  SendMessageW(hwnd, FEM_DISABLEEDIT, 0, 0);
  SendMessageW(hwnd, WM_CHAR, 0x1EA1, 0);
  ASSERT_EQ(Count(FEN_KEYDOWN), 1);
  // The character arrives whole, above the range of one byte, together with the window it was
  // typed in.
  EXPECT_EQ(Notices().back().WParam, 0x1EA1u);
  EXPECT_EQ(HWND(Notices().back().LParam), hwnd);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETTEXTLENGTH, 0, 0), 1) << "only the letter typed while editing was on";
}

using TypingBurstTest = EditingTest;

// The timer ends a burst of keystrokes: typed with pauses under two seconds
// they undo in one step, a longer pause starts another.
TEST_F(TypingBurstTest, KeystrokesInABurstUndoInOneStep) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"abc");
  EXPECT_EQ(UndoSteps(hwnd), 1);
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"");

  // Three seconds are longer than a burst lasts, so "a" and "b" become separate steps and are
  // undone one at a time.
  Wait(3000);
  Type(hwnd, u"a");
  Wait(3000);
  Type(hwnd, u"b");
  EXPECT_EQ(UndoSteps(hwnd), 2);
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"a");
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"");
}

}  // namespace
}  // namespace vxedit
