// Moving through a document taller than the window by keyboard: each page
// key shows the next screenful, the document's ends are reached in one
// key, and the caret is in view after every move, however far it went.
#include <algorithm>
#include <string>
#include <vector>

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
  int LinesShown(HWND hwnd) { return Editor(hwnd).ClientHeight() / Editor(hwnd).Lines[0].TotalHeight(); }
  bool CaretInView(HWND hwnd) {
    TFormatEditor& e = Editor(hwnd);
    const TEditorLines& lines = e.Lines;
    return e.CaretLine >= lines.TopLine &&
           lines.HeightBefore(e.CaretLine + 1) - lines.TopY <= e.ClientHeight();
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
    EXPECT_EQ(e.Lines.TopLine, lineOf(step.top));
    EXPECT_EQ(e.CaretLine, lineOf(step.caret));
    EXPECT_TRUE(CaretInView(hwnd));
  }
  EXPECT_EQ(e.Document.Context.Caret, 0u);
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
    const struct {
      const char* name;
      int end;
      int vk;
      int line;  // on top, and of the caret
    } cases[] = {
        {"page up after ctrl+end", VK_END, VK_PRIOR, std::max(0, count - 1 - page)},
        {"page down after ctrl+home", VK_HOME, VK_NEXT, std::min(page, count - 1)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(pages) + " pages, " + c.name);
      Press(c.end, true);
      Press(c.vk);
      EXPECT_EQ(e.Lines.TopLine, c.line);
      EXPECT_EQ(e.CaretLine, c.line);
      EXPECT_TRUE(CaretInView(hwnd));
    }
  }
}

TEST_F(PagingTest, TheCaretIsBroughtIntoViewHoweverFarItMoved) {
  const HWND hwnd = MakeLongDocument();
  TFormatEditor& e = Editor(hwnd);
  for (const int line : {40, 60, 3, 25}) {
    SCOPED_TRACE(line);
    SendMessageW(hwnd, FEM_SETCARET, 0, e.Lines[line].Start + 2);
    EXPECT_EQ(e.CaretLine, line);
    EXPECT_TRUE(CaretInView(hwnd));
  }
  Press(VK_END, true);
  for (int i = 0; i < 3; ++i) Press(VK_UP);
  EXPECT_EQ(e.CaretLine, kLineCount - 4);
  EXPECT_TRUE(CaretInView(hwnd)) << "moving up from the last line on top";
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
    EXPECT_EQ(e.Lines.TopLine, step.top);
  }
}

}  // namespace
}  // namespace vxedit
