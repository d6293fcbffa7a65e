// The multi-checker: its table content, ticking in both styles, the header
// geometry and the score.
#include "lessons/exercises/base/ExerDrawing.h"
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/MultiChecker.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

TEST(MultiCheckContentTest, TitlesAndRows) {
  // The first line holds the titles, split at tabs, with empty ones kept. In each later line the
  // marks stand before the backslash and the text after it. A line without a backslash is all text
  // and expects nothing. The CR that ends the second case leaves one more, empty row, while empty
  // input still gives one empty title.
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> titles;
    std::vector<std::string> expected;
    std::vector<std::u16string> texts;
  } cases[] = {
      {u"Word\tNoun\tVerb\r\n 1\\run", {u"Word", u"Noun", u"Verb"}, {" 1"}, {u"run"}},
      {u"A\t\tB\r1 \\x\r", {u"A", u"", u"B"}, {"1 ", ""}, {u"x", u""}},
      {u"A\tB\rno backslash", {u"A", u"B"}, {""}, {u"no backslash"}},
      {u"", {u""}, {}, {}},
  };
  for (const Case& c : cases) {
    const TMultiCheckContent content = ParseMultiCheck(c.text);
    EXPECT_EQ(content.Titles, c.titles);
    ASSERT_EQ(content.Items.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(content.Items[i].Expected, c.expected[i]);
      // Marks starts as blanks of the same length as Expected, one character for each answer
      // column, so the two strings can be compared place by place.
      EXPECT_EQ(content.Items[i].Marks, std::string(c.expected[i].size(), ' '));
      EXPECT_EQ(content.Items[i].Text, c.texts[i]);
    }
  }
}

class MultiCheckerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    checker = Place<TMultiChecker>(form.get(), 0, 0, 300, 200);
    ShowForm();
  }
  void Load(const char16_t* text, TMultiCheckStyle style = mcUnique) {
    // The style is set on every load, so a test that names none gets the unique style.
    checker->SetStyle(style);
    ASSERT_TRUE(checker->LoadFromMemory(TextBlock(text)));
  }
  void ClickCell(int row, int column) {
    const RECT rect = checker->Items()[std::size_t(row)].Rect;
    // Columns count from 1 because the first title heads the text. Column 2 is hit at TextRight
    // plus one and a half column widths.
    const int x = checker->TextRight() + checker->ColumnWidth() * (column - 1) + checker->ColumnWidth() / 2;
    // Offset is zero or negative, so adding it moves the row up by the distance scrolled.
    ClickAt(checker, {x, rect.top + 2 + checker->Offset()});
  }
  TMultiChecker* checker = nullptr;
};

TEST_F(MultiCheckerTest, UniqueTickMovesWithinTheRow) {
  Load(u"Word\tNoun\tVerb\r\n 1\\run");
  ClickCell(0, 2);
  EXPECT_EQ(checker->Items()[0].Marks, " 1");
  ClickCell(0, 1);
  EXPECT_EQ(checker->Items()[0].Marks, "1 ");
  // The row expects its tick in the second column, and after the move the only tick is in the
  // first.
  EXPECT_DOUBLE_EQ(checker->Score(), 0.0);
  checker->Restart();
  ClickCell(0, 2);
  ClickCell(0, 2);  // the ticked cell stays ticked
  EXPECT_DOUBLE_EQ(checker->Score(), 1.0);
}

TEST_F(MultiCheckerTest, MultiTogglesACell) {
  Load(u"Word\tNoun\tVerb\r\n11\\run", mcMulti);
  ClickCell(0, 1);
  ClickCell(0, 2);
  EXPECT_EQ(checker->Items()[0].Marks, "11");
  ClickCell(0, 2);
  EXPECT_EQ(checker->Items()[0].Marks, "1 ");
}

TEST_F(MultiCheckerTest, RowsExpectingNothingAreAlwaysRight) {
  // The final line break adds an empty third row. It and "plain" expect nothing and count as
  // right, while the first row stays unticked, which makes 2 of 3.
  Load(u"Word\tNoun\tVerb\r\n 1\\run\r\nplain\r\n");
  ASSERT_EQ(checker->Items().size(), 3u);
  ClickCell(1, 1);
  // This row has no mark positions, so the click has nothing to set and must not lengthen the
  // string.
  EXPECT_EQ(checker->Items()[1].Marks, "");
  EXPECT_DOUBLE_EQ(checker->Score(), 2.0 / 3.0);
}

TEST_F(MultiCheckerTest, ColumnsAreTheWidestWordWide) {
  Load(u"Word\tNoun phrase\tVerb\r\n 1\\run");
  TCanvas* canvas = checker->Canvas();
  // The measuring font must be the one the header is laid out with, bold Arial 8, or the width
  // computed here would not match.
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetSize(8);
  canvas->Font()->SetStyle(TFontStyles{fsBold});
  const int phrase = MaxWordWidthW(canvas->Handle(), u"Noun phrase");
  // A column is as wide as the widest single word of the titles, at least 16, plus 8. Longer
  // titles wrap instead of widening it, and the text column gets what remains of the 300 pixels.
  EXPECT_EQ(checker->ColumnWidth(), std::max(phrase, 16) + 8);
  EXPECT_EQ(checker->TextRight(), 300 - 2 * checker->ColumnWidth());
  const int oneLine = checker->HeaderHeight();
  Load(u"Word\tNoun phrase here and there\tVerb\r\n 1\\run");
  EXPECT_GT(checker->HeaderHeight(), oneLine);  // the long title wraps
}

TEST_F(MultiCheckerTest, HintsNeverMakeTheScoreNegative) {
  Load(u"A\tB\r\n1\\x\r\n1\\y");
  for (int row : {0, 1}) {
    // Two pixels from the row's left edge is inside the text column, so the click picks the row
    // for the hint without ticking a cell.
    ClickAt(checker, {checker->Items()[std::size_t(row)].Rect.left + 2,
                      checker->Items()[std::size_t(row)].Rect.top + 2});
    checker->RevealHint();
  }
  checker->Restart();
  EXPECT_DOUBLE_EQ(checker->Score(), 0.0);
}

TEST_F(MultiCheckerTest, ThumbCodesFourAndFiveScrollAlike) {
  std::u16string text = u"A\tB";
  for (int i = 0; i < 30; ++i) text += u"\r1\\row";
  Load(text.c_str());
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 284, 0, 16, 200);
  checker->SetScrollbar(bar);
  // Attaching the bar is enough to set it up here; the test makes no separate update call as the
  // matcher's does.
  ASSERT_TRUE(bar->Visible());
  for (WORD code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    SendMessageW(checker->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(checker->Offset(), 0);
    SendMessageW(checker->Handle(), WM_VSCROLL, code, 31);
    // Position 31 scrolls by 30, one less, and Offset records that as -30.
    EXPECT_EQ(checker->Offset(), -30) << code;
  }
  SendMessageW(checker->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(bar->Position(), bar->MaxRange());
}

}  // namespace
