// The matcher: its two columns, dragging links from the mark strip, the
// three-fold smooth lines, the score and scrolling over both columns.
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/Matcher.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

TEST(MatchContentTest, ColumnsAndPartners) {
  // The line starting with a backslash parts the columns and lists one-based partners, so "2,1" is
  // stored as 1 and 0. In the second case "x" cannot be read and gives -1, "2" gives 1, and the
  // third row, which has no entry, gets 0. Without such a line every row is a left one with
  // partner 0.
  struct Case {
    const char16_t* text;
    std::vector<int> partners;
    std::size_t rights;
  } cases[] = {
      {u"cat\r\ndog\r\n\\2,1\r\nchó\r\nmèo", {1, 0}, 2},
      {u"a\r\n\r\nb\r\nc\r\\x,2\rR1\r\rR2", {-1, 1, 0}, 2},
      {u"a\rb", {0, 0}, 0},
      {u"", {}, 0},
  };
  for (const Case& c : cases) {
    const TMatchContent content = ParseMatches(c.text);
    ASSERT_EQ(content.Left.size(), c.partners.size());
    for (std::size_t i = 0; i < c.partners.size(); ++i) {
      EXPECT_EQ(content.Left[i].Partner, c.partners[i]);
      // Link is what the learner has drawn and Partner is the right answer. Loading sets only the
      // partner, and -1 stands for no link.
      EXPECT_EQ(content.Left[i].Link, -1);
    }
    EXPECT_EQ(content.Right.size(), c.rights);
  }
}

class MatcherTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    matcher = Place<TMatcher>(form.get(), 0, 0, 280, 100);
    ShowForm();
  }
  void Load(const char16_t* text) { ASSERT_TRUE(matcher->LoadFromMemory(TextBlock(text))); }
  // Drags from the mark strip of a left row to a right row.
  void Connect(int left, int right) {
    // Anchors are measured in the scrolled content, so the origin is taken off before the change
    // to screen coordinates. The 4 and 10 pixel steps move the points off the anchors, into the
    // mark strip and into the right row.
    const POINT from = matcher->LeftAnchor(left);
    const POINT to = matcher->RightAnchor(right);
    const int origin = matcher->Origin();
    const POINT start = matcher->ClientToScreen({from.x + 4, from.y - origin});
    const POINT end = matcher->ClientToScreen({to.x + 10, to.y - origin});
    vxheadless::MoveMouse(start);
    vxheadless::PressButton(start);
    // Each step is pumped before the next, so the control has handled the press before the pointer
    // moves.
    Pump();
    vxheadless::MoveMouse(end);
    Pump();
    vxheadless::ReleaseButton(end);
    Pump();
  }
  TMatcher* matcher = nullptr;
};

TEST_F(MatcherTest, CrossedLinksScoreOne) {
  Load(u"cat\r\ndog\r\n\\2,1\r\nchó\r\nmèo");
  Connect(0, 1);
  Connect(1, 0);
  EXPECT_EQ(matcher->Left()[0].Link, 1);
  EXPECT_EQ(matcher->Left()[1].Link, 0);
  EXPECT_TRUE(matcher->CanCheck());
  EXPECT_DOUBLE_EQ(matcher->Score(), 1.0);
}

TEST_F(MatcherTest, DraggingFromTheTextOnlySelects) {
  Load(u"cat\r\ndog\r\n\\2,1\r\nchó\r\nmèo");
  // The point {10, 5} lies on the first row's text instead of the mark strip. The press therefore
  // selects row 0, and the release over a right row leaves its link at -1.
  const POINT start = matcher->ClientToScreen({10, 5});
  const POINT end = matcher->ClientToScreen({matcher->RightAnchor(1).x + 10, matcher->RightAnchor(1).y});
  vxheadless::PressButton(start);
  Pump();
  vxheadless::MoveMouse(end);
  vxheadless::ReleaseButton(end);
  Pump();
  EXPECT_EQ(matcher->ItemIndex(), 0);
  EXPECT_EQ(matcher->Left()[0].Link, -1);
}

TEST_F(MatcherTest, LinesAreWhiteAboveBlackBelowAndColouredOn) {
  Load(u"cat\r\ndog\r\n\\1,1\r\nchó\r\nmèo");
  Connect(0, 0);
  Connect(1, 1);
  // With partners "1,1" the first link is right and the second wrong. Scoring comes before the
  // pump so that the lines are painted with their checked colours.
  matcher->Score();
  Pump();
  // Each link joins rows of the same number, so it should run level and can be sampled halfway
  // across at the height of its left anchor.
  const int middle = (matcher->LeftAnchor(0).x + matcher->RightAnchor(0).x) / 2;
  for (int row : {0, 1}) {
    const int y = matcher->LeftAnchor(row).y;
    const std::uint32_t above = ShownAt(middle, y - 1);
    const std::uint32_t below = ShownAt(middle, y + 1);
    // Red, green and blue are tested one by one with loose limits, which leaves room for the
    // smoothing of the line's edges.
    for (int shift : {0, 8, 16}) {
      EXPECT_GT((above >> shift) & 0xFF, 180u) << "row " << row;
      EXPECT_LT((below >> shift) & 0xFF, 80u) << "row " << row;
    }
    // The right link in its colour, the wrong one in red.
    EXPECT_EQ(ShownAt(middle, y), row == 0 ? 0x24CAFFu : 0xFF0000u);
  }
  const ReferenceComparison result = CompareWithReference(*vxheadless::WindowPixels(form->Handle()),
                                                          "matcher-checked", testing::TempDir(), kTextEdges);
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

TEST_F(MatcherTest, HintsNeverMakeTheScoreNegative) {
  Load(u"a\r\nb\r\n\\1,2\r\nA\r\nB");
  for (int row : {0, 1}) {
    // RevealHint takes no row, so a click on the text selects one first. The hint then links that
    // row to its partner.
    ClickAt(matcher, {5, matcher->LeftAnchor(row).y});
    matcher->RevealHint();
  }
  EXPECT_EQ(matcher->HintsUsed(), 2);
  for (int row : {0, 1}) EXPECT_EQ(matcher->Left()[std::size_t(row)].Link, row);
  // Both links are right, yet two hints on two rows bring the score down to 0, which is also its
  // floor.
  EXPECT_DOUBLE_EQ(matcher->Score(), 0.0);
  matcher->Restart();
  EXPECT_EQ(matcher->HintsUsed(), 0);
}

TEST_F(MatcherTest, UnreadablePartnerIsNeverRight) {
  // Row 0 has the partner -1 and is never linked, so its Link is -1 as well. Those equal values
  // must not count as a match: only row 1 is right, which makes 1 of 2.
  Load(u"a\r\nb\r\n\\x,1\r\nA");
  ClickAt(matcher, {5, matcher->LeftAnchor(1).y});
  Connect(1, 0);
  EXPECT_DOUBLE_EQ(matcher->Score(), 0.5);
}

TEST_F(MatcherTest, RightRowsBelowTheLeftOnesScrollIntoView) {
  Load(u"a\r\n\\1\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\nI\r\nJ");
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 284, 0, 16, 100);
  matcher->SetScrollbar(bar);
  matcher->UpdateScrollbar();
  // The left column has one row and the right one ten, so the content height has to come from the
  // longer column.
  const int height = 10 * matcher->RowHeight();
  ASSERT_GT(height, 100);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->MaxRange(), height - 100);
  for (WORD code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    SendMessageW(matcher->Handle(), WM_VSCROLL, SB_TOP, 0);
    SendMessageW(matcher->Handle(), WM_VSCROLL, code, 7);
    // Here the position is the origin itself, 7 for 7, whereas the list and the multi-checker take
    // a position one higher than the distance scrolled.
    EXPECT_EQ(matcher->Origin(), 7) << code;
  }
  SendMessageW(matcher->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(matcher->Origin(), height - 100);
}

}  // namespace
