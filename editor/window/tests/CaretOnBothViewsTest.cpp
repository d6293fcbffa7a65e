// The caret as a selection set by the host and a line scroll leave it, the
// same on the editor window and on editing's test view: the state moves it,
// and its line is always the line that holds it.
#include <functional>
#include <string>
#include <vector>

#include "testsupport/editor/EditingFixture.h"
#include "testsupport/editor/RecordingOutside.h"
#include "testsupport/editor/RecordingView.h"

namespace vxedit {
namespace {

constexpr int kShortLineCount = 30;

// "line 1" .. "line 30", one paragraph each: "line 9" is a character
// shorter than the line below it.
std::u16string ShortLines() {
  std::u16string text;
  for (int i = 1; i <= kShortLineCount; ++i) {
    text += u"line ";
    for (const char c : std::to_string(i)) text += char16_t(c);
    if (i < kShortLineCount) text += u"\r\n";
  }
  return text;
}

struct TCaretCase {
  const char* name;
  bool editing;
  // What the host or the author does, given the view and where a line starts.
  std::function<void(TEditorView&, const std::function<DWORD(int)>&)> act;
  int line;    // of the caret afterwards
  int column;  // of the caret on that line
};

const std::vector<TCaretCase>& CaretCases() {
  static const std::vector<TCaretCase> cases = {
      {"equal ends after a selection: the caret at its larger end, on that end's line", true,
       [](TEditorView& v, const auto& start) {
         v.SetCaret(start(0));
         v.SelectRange(start(5) + 3, start(2) + 1);
         v.SelectRange(4, 4);
       },
       5, 3},
      {"a line scroll down takes the caret along at its column", false,
       [](TEditorView& v, const auto& start) {
         v.SetCaret(start(3) + 4);
         v.VertScroll(SB_LINEDOWN, 0);
       },
       4, 4},
      {"a line scroll up onto a shorter line: the caret at that line's end", false,
       [](TEditorView& v, const auto& start) {
         v.SetCaret(start(9) + 7);  // the end of "line 10"
         v.VertScroll(SB_LINEUP, 0);
       },
       8, 6},
      {"a line scroll up on the first line keeps the caret", false,
       [](TEditorView& v, const auto& start) {
         v.SetCaret(start(0) + 2);
         v.VertScroll(SB_LINEUP, 0);
       },
       0, 2},
      {"a line scroll while editing takes the caret along too", true,
       [](TEditorView& v, const auto& start) {
         v.SetCaret(start(6) + 5);
         v.VertScroll(SB_LINEDOWN, 0);
       },
       7, 5},
  };
  return cases;
}

void ExpectCaret(TEditorView& view, const TCaretCase& c) {
  view.State().AllowEditing(c.editing);
  const auto start = [&view](int line) { return DWORD(view.State().Lines[line].Start); };
  c.act(view, start);
  EXPECT_FALSE(view.State().Selection().Active());
  EXPECT_EQ(view.State().CaretLine(), c.line);
  EXPECT_EQ(view.State().Caret(), start(c.line) + DWORD(c.column));
}

class CaretOnBothViews : public EditingTest {};

TEST_F(CaretOnBothViews, TheEditorWindow) {
  for (const TCaretCase& c : CaretCases()) {
    SCOPED_TRACE(c.name);
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, ShortLines());
    SetFocus(hwnd);
    vxheadless::PumpMessages();
    ASSERT_EQ(Editor(hwnd).State().Lines.Count(), kShortLineCount);
    ExpectCaret(Editor(hwnd), c);
    DestroyWindow(hwnd);
  }
}

TEST_F(CaretOnBothViews, TheTestView) {
  for (const TCaretCase& c : CaretCases()) {
    SCOPED_TRACE(c.name);
    testing::RecordingOutside outside;
    testing::RecordingView view{outside};
    const std::u16string text = ShortLines();
    view.State().Document.Buffer.InsertText(text.c_str(), 0, 0, DWORD(text.size()));
    view.LayoutAll();
    ASSERT_EQ(view.State().Lines.Count(), kShortLineCount);
    ExpectCaret(view, c);
  }
}

}  // namespace
}  // namespace vxedit
