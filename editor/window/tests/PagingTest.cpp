// Moving through a document taller than the window by keyboard: each page
// key shows the next screenful, the document's ends are reached in one
// key, and the caret is in view after every move, however far it went.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/editing/EditingCommands.h"
#include "editor/editing/FormatCommands.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

constexpr int kLineCount = 61;

class PagingTest : public EditingTest {
 protected:
  HWND MakeLongDocument(int lineCount = kLineCount) {
    std::u16string text;
    for (int i = 1; i <= lineCount; ++i) {
      text += u"line " + std::u16string(1, char16_t(u'A' + i % 26));
      if (i < lineCount) text += u"\r\n";
    }
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, text);
    SetFocus(hwnd);
    vxheadless::PumpMessages();
    return hwnd;
  }
  // The lines wholly in the window.
  int LinesShown(HWND hwnd) {
    return Editor(hwnd).ClientHeight() / Editor(hwnd).State().Lines[0].TotalHeight();
  }
  bool CaretInView(HWND hwnd) {
    TFormatEditor& e = Editor(hwnd);
    const TEditorLines& lines = e.State().Lines;
    return e.State().CaretLine() >= lines.TopLine &&
           lines.HeightBefore(e.State().CaretLine() + 1) - lines.TopY <= e.ClientHeight();
  }
};

struct TPagingStep {
  const char* name;
  int vk;
  bool ctrl;
  int top;    // in pages, or -1 for the last line
  int caret;  // line of the caret, the same way
};

TEST_F(PagingTest, PageKeysAndDocumentEndsShowTheCaretLine) {
  const HWND hwnd = MakeLongDocument();
  TFormatEditor& e = Editor(hwnd);
  const int page = LinesShown(hwnd);
  ASSERT_GE(page, 4);
  ASSERT_LT(3 * page, kLineCount);
  const std::vector<TPagingStep> steps = {
      {"page down: the line after the last shown one on top", VK_NEXT, false, 1, 1},
      {"page down again", VK_NEXT, false, 2, 2},
      {"page up", VK_PRIOR, false, 1, 1},
      {"ctrl+end: the last line shown", VK_END, true, -1, -1},
      {"ctrl+home", VK_HOME, true, 0, 0},
  };
  const auto lineOf = [&](int pages) { return pages < 0 ? kLineCount - 1 : pages * page; };
  for (const TPagingStep& step : steps) {
    SCOPED_TRACE(step.name);
    Press(step.vk, step.ctrl);
    EXPECT_EQ(e.State().Lines.TopLine, lineOf(step.top));
    EXPECT_EQ(e.State().CaretLine(), lineOf(step.caret));
    EXPECT_TRUE(CaretInView(hwnd));
  }
  EXPECT_EQ(e.State().Caret(), 0u);
}

// From either end of a document of one page or more, a page key moves by
// the lines that fit, not by those left between the top line and the end.
TEST_F(PagingTest, APageFromEitherEndMovesByTheLinesThatFit) {
  const int page = LinesShown(MakeLongDocument());
  ASSERT_GE(page, 4);
  for (const int pages : {1, 2, 5}) {
    const int count = pages * page;
    const HWND hwnd = MakeLongDocument(count);
    TFormatEditor& e = Editor(hwnd);
    // One page fits in the window: nothing scrolls, the caret goes alone.
    const int bottomTop = pages == 1 ? 0 : std::min(page, count - 1);
    const struct {
      const char* name;
      int end;
      int vk;
      int top;
      int line;  // of the caret
    } cases[] = {
        {"page up after ctrl+end", VK_END, VK_PRIOR, std::max(0, count - 1 - page),
         std::max(0, count - 1 - page)},
        {"page down after ctrl+home", VK_HOME, VK_NEXT, bottomTop, std::min(page, count - 1)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(pages) + " pages, " + c.name);
      Press(c.end, true);
      Press(c.vk);
      EXPECT_EQ(e.State().Lines.TopLine, c.top);
      EXPECT_EQ(e.State().CaretLine(), c.line);
      EXPECT_TRUE(CaretInView(hwnd));
    }
  }
}

TEST_F(PagingTest, TheCaretIsBroughtIntoViewHoweverFarItMoved) {
  const HWND hwnd = MakeLongDocument();
  TFormatEditor& e = Editor(hwnd);
  for (const int line : {40, 60, 3, 25}) {
    SCOPED_TRACE(line);
    SendMessageW(hwnd, FEM_SETCARET, 0, e.State().Lines[line].Start + 2);
    EXPECT_EQ(e.State().CaretLine(), line);
    EXPECT_TRUE(CaretInView(hwnd));
  }
  Press(VK_END, true);
  for (int i = 0; i < 3; ++i) Press(VK_UP);
  EXPECT_EQ(e.State().CaretLine(), kLineCount - 4);
  EXPECT_TRUE(CaretInView(hwnd)) << "moving up from the last line on top";
}

// Extending the selection by keys shows the end that moves, scrolling the
// least that shows it: the anchor may leave the view. A selection set by
// the host (or found, or all of it) is shown by its ends as before: its
// first end when that lies above the view, else its second end's line on
// top.
TEST_F(PagingTest, ExtendingBySelectionKeysShowsTheMovingEnd) {
  const HWND hwnd = MakeLongDocument();
  TFormatEditor& e = Editor(hwnd);
  const int page = LinesShown(hwnd);
  ASSERT_GE(page, 4);
  ASSERT_LT(3 * page, kLineCount);
  const auto shiftKey = [this](int vk, int times = 1) {
    return [this, vk, times](HWND) {
      for (int i = 0; i < times; ++i) Press(vk, false, true);
    };
  };
  const struct {
    const char* name;
    std::function<void(HWND)> keys;
    int top;
    int end;  // the line of the selection's moving end; -1: no selection
  } steps[] = {
      {"shift+page down", shiftKey(VK_NEXT), page, page},
      {"shift+page down again", shiftKey(VK_NEXT), 2 * page, 2 * page},
      {"a third shift+page down", shiftKey(VK_NEXT), 3 * page, 3 * page},
      {"shift+page up", shiftKey(VK_PRIOR), 2 * page, 2 * page},
      {"back to the start", [this](HWND) { Press(VK_HOME, true); }, 0, -1},
      {"shift+down to the last line shown", shiftKey(VK_DOWN, page - 1), 0, page - 1},
      {"shift+down past the bottom edge: one line", shiftKey(VK_DOWN), 1, page},
      {"and one more", shiftKey(VK_DOWN), 2, page + 1},
      {"shift+up inside the view: no scroll", shiftKey(VK_UP, 3), 2, page - 2},
      {"shift+up past the top edge: one line", shiftKey(VK_UP, page - 3), 1, 1},
      {"the host's selection below the view: its second end's line on top",
       [this](HWND h) {
         const TEditorLines& lines = Editor(h).State().Lines;
         SendMessageW(h, FEM_SETSEL, 0, MAKELONG(WORD(lines[40].Start + 1), WORD(lines[45].Start + 1)));
       },
       45, 45},
      {"all selected: its first end's line on top",
       [](HWND h) { SendMessageW(h, WM_COMMAND, EDC_SELECTALL, 0); }, 0, kLineCount - 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.keys(hwnd);
    EXPECT_EQ(e.State().Lines.TopLine, step.top);
    const TTextSelection& selection = e.State().Selection();
    if (step.end < 0) {
      EXPECT_FALSE(selection.Active());
      continue;
    }
    ASSERT_TRUE(selection.Active());
    EXPECT_EQ(e.State().Lines.LineOfPosition(LONG(selection.Second()) + 1), step.end);
  }
}

TEST_F(PagingTest, WithEditingOffUpAndDownScrollOneLine) {
  const HWND hwnd = MakeLongDocument();
  TFormatEditor& e = Editor(hwnd);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL | FEO_NOMODIFY);
  const struct {
    int vk;
    int top;
  } steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_UP, 0}, {VK_UP, 0}};
  for (const auto& step : steps) {
    Press(step.vk);
    EXPECT_EQ(e.State().Lines.TopLine, step.top);
  }
}

// A document that fits in the window has nothing to scroll: the keys that
// go to its end or a page down, the wheel and the scroll bar leave its
// first line on top, with editing on or off.
TEST_F(PagingTest, ADocumentThatFitsStaysWhereItIs) {
  const struct {
    const char* name;
    std::function<void(HWND)> act;
  } actions[] = {
      {"ctrl+end", [](HWND) { Press(VK_END, true); }},
      {"page down", [](HWND) { Press(VK_NEXT); }},
      {"the wheel down", [](HWND h) { SendMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0); }},
      {"the scroll bar's arrow down", [](HWND h) { SendMessageW(h, WM_VSCROLL, SB_LINEDOWN, 0); }},
      {"the scroll bar to the bottom", [](HWND h) { SendMessageW(h, WM_VSCROLL, SB_BOTTOM, 0); }},
  };
  for (const bool editing : {true, false}) {
    for (const auto& action : actions) {
      SCOPED_TRACE(std::string(editing ? "editing, " : "read only, ") + action.name);
      for (const int lineCount : {2, 3}) {
        const HWND hwnd = MakeLongDocument(lineCount);
        if (!editing) SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CONTROL | FEO_NOMODIFY);
        ASSERT_GT(LinesShown(hwnd), lineCount);
        action.act(hwnd);
        EXPECT_EQ(Editor(hwnd).State().Lines.TopLine, 0) << lineCount << " lines";
        DestroyWindow(hwnd);
      }
    }
  }
}

// A format change over the whole text can make every line wrap and the
// document twice as long: the scroll bar follows the lines the view shows
// without waiting for a scroll of its own.
// A format change over the selection can halve the lines of a document
// whose every paragraph wrapped: the scroll bar follows the lines the view
// shows at once, not at the next scroll.
TEST_F(PagingTest, TheScrollBarFollowsAFontSizeChangeOverTheSelection) {
  for (const int paragraphs : {400, 3000}) {
    SCOPED_TRACE(std::to_string(paragraphs) + " paragraphs");
    std::u16string text;
    for (int i = 1; i <= paragraphs; ++i) text += u"Paragraph words\r\n";
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, text, "VX Test Fixed", 30);
    TFormatEditor& e = Editor(hwnd);
    ASSERT_GT(e.State().Lines.Count(), paragraphs) << "every paragraph wraps at 30 points";
    Press(VK_END, true);
    SendMessageW(hwnd, WM_COMMAND, EDC_SELECTALL, 0);
    SendMessageW(hwnd, FEM_SETSELFONTPART, WPARAM(TFontPart::Size), 14);
    ASSERT_EQ(e.State().Lines.Count(), paragraphs + 1) << "none wraps at 14 points";
    int low = 0, high = 0;
    GetScrollRange(hwnd, SB_VERT, &low, &high);
    EXPECT_EQ(high, e.LargestFirstLine() - 1);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), e.State().Lines.TopLine);
    DestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace vxedit
