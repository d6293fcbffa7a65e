#include <gtest/gtest.h>

#include <limits>

#include "editor/layout/EditorLines.h"
#include "editor/layout/LineLayout.h"
#include "editor/layout/tests/LayoutFixture.h"
#include "testsupport/platform/TestFont.h"

namespace vxedit {
namespace {

using LineLayoutTest = LayoutFixture;

struct BreakCase {
  const char16_t* text;
  int pageRight;  // page from 0; text runs from 5 to pageRight - 5
  int count;      // characters of the first line
  int width;
};

TEST(Nearest, RoundsHalvesToEvenAndSaturatesFarFromTheIntLimits) {
  const std::pair<double, int> cases[] = {
      {2.5, 2},         {3.5, 4},
      {-2.5, -2},       {std::numeric_limits<double>::quiet_NaN(), 0},
      {1e300, 1 << 24}, {-std::numeric_limits<double>::infinity(), -(1 << 24)},
      {3e9, 1 << 24}};
  for (auto [value, pixels] : cases) EXPECT_EQ(Nearest(value), pixels) << value;
}

TEST_F(LineLayoutTest, BreaksLines) {
  const BreakCase cases[] = {
      {u"abcdefghij", 50, 4, 40},                      // a word wider than the line is cut
      {u"aaa bbb", 70, 4, 40},                         // the space stays on the first line
      {u"aaa bbb", 90, 7, 70},                         // everything fits
      {u"\u4E00\u4E8C\u4E09\u56DB\u4E94", 50, 3, 30},  // CJK breaks between any two characters
  };
  for (const BreakCase& c : cases) {
    SetText(c.text);
    const TLayoutFields f = Measure(0, 0, c.pageRight);
    EXPECT_EQ(f.CharCount, c.count) << c.pageRight;
    EXPECT_EQ(f.Width, c.width);
  }
}

TEST_F(LineLayoutTest, CharacterWiderThanTheLineStaysOnIt) {
  TCharFormat big = doc_.Fonts.GetItem(0)->Format;
  big.Size = 45;  // 30 pixels a character; the line is a quarter inch
  doc_.Fonts.GetItem(0)->SetFormat(big);
  SetText(u"WW");
  EXPECT_EQ(Measure(0, 0, 20).CharCount, 1);
}

TEST_F(LineLayoutTest, TabGoesToTheStopAfterCommittedPlusLeftLessFive) {
  SetText(u"ab\tc");
  // At page left 0 the text starts at 5: x = 20 + 5 - 5, the stop 0.5 inch.
  EXPECT_EQ(Measure(0, 0, 400).Width, 48 + 5 + 10);
  // At page left 100: x = 20 + 105 - 5 = 120, the stop 1.5 inch.
  EXPECT_EQ(Measure(0, 100, 500).Width, 144 + 5 + 10);
}

TEST_F(LineLayoutTest, EmptyLineIsTenPoints) {
  SetText(u"");
  EXPECT_EQ(Measure(0, 0, 200).Height, 13);
  doc_.Context.LayoutDpiY = 120;
  EXPECT_EQ(Measure(0, 0, 200).Height, 17);
}

TEST_F(LineLayoutTest, ExactLineSpacingIgnoresTheFont) {
  TParagraphFormat format = doc_.Paragraphs.GetItem(0)->Format;
  format.LineSpacingMode = 4;
  format.LineSpacing = 12;
  doc_.Paragraphs.GetItem(0)->SetFormat(format);
  SetText(u"abc");
  const TLayoutFields f = Measure(0, 0, 200);
  EXPECT_EQ(f.TextHeight, 16);
  EXPECT_EQ(f.Ascent, 13);  // 16 of 20 scaled to 16
}

TEST_F(LineLayoutTest, UnderlineBandsByStyle) {
  ScopedFont font(dc_, u"VX Test Fixed", -20);
  TEXTMETRICW tm;
  GetTextMetricsW(dc_, &tm);
  OUTLINETEXTMETRICW otm;
  ASSERT_NE(GetOutlineTextMetricsW(dc_, sizeof otm, &otm), 0u);
  const int size = otm.otmsUnderscoreSize;
  const int position = std::abs(otm.otmsUnderscorePosition);
  const int half = std::max(size / 2, 1);
  const int base = tm.tmHeight + tm.tmExternalLeading;
  const struct {
    int style, band;
  } cases[] = {{0, 0},        {1, size}, {13, size}, {3, half + 2 * size}, {14, half + 2 * size},
               {4, 3 * half}, {2, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(UnderlineRoom(dc_, c.style), std::max(base, c.band + position + int(tm.tmAscent))) << c.style;
}

TEST_F(LineLayoutTest, FloatingObjectNarrowsOrPushesTheLine) {
  SetText(u"abc");
  // Leaves 75 pixels: the line is narrowed.
  OneFloatingObject narrow({false, 0, 20, 50});
  layout_.SetObjects(&narrow);
  TLayoutFields f;
  f.PageRight = 100;
  layout_.PrepareLine(0, f);
  layout_.LayoutLineAround(dc_, 0, 0, f);
  EXPECT_EQ(f.TextLeft, 20);
  EXPECT_EQ(f.Extra, 0);
  // On a page whose text starts at 100 the object stands at 100.
  f.PageLeft = 100;
  f.PageRight = 200;
  layout_.PrepareLine(0, f);
  layout_.LayoutLineAround(dc_, 0, 0, f);
  EXPECT_EQ(f.TextLeft, 120);
  f.PageLeft = 0;
  f.PageRight = 100;
  // Leaves 35 pixels, less than half an inch: the line moves below it.
  OneFloatingObject wide({false, 0, 60, 50});
  layout_.SetObjects(&wide);
  layout_.PrepareLine(0, f);
  layout_.LayoutLineAround(dc_, 0, 0, f);
  EXPECT_EQ(f.Extra, 50);
  EXPECT_EQ(f.TextLeft, 5);
}

TEST_F(LineLayoutTest, LayoutAllAndPositions) {
  SetText(u"aaa bbb ccc\r\nddd");
  TEditorLines lines;
  layout_.LayoutAll(dc_, 0, 100, lines);  // "aaa bbb " fits, "ccc" does not
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines[1].Start, 8);
  EXPECT_EQ(lines[2].Start, 13);
  EXPECT_EQ(lines.LineOfPosition(8), 0);  // a wrapped line's start belongs to the line before
  EXPECT_EQ(lines.LineOfPosition(9), 1);
  EXPECT_TRUE(lines.IsLastLine(1, doc_.Buffer.Text));
  EXPECT_EQ(lines.FirstLineOfParagraph(2, doc_.Buffer.Text), 2);
  EXPECT_EQ(lines.TotalHeight(), 60);
}

TEST_F(LineLayoutTest, LoneBreakCharacterEndsItsLineOnly) {
  SetText(u"abxcd");
  doc_.Buffer.Text[2] = kCR;  // a CR without its LF
  TEditorLines lines;
  layout_.LayoutAll(dc_, 0, 200, lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines[1].Start, 3);
}

TEST_F(LineLayoutTest, RelayoutStopsAtTheFirstUnchangedLine) {
  SetText(u"aaa\r\nbbb\r\nccc\r\nddd");
  TEditorLines lines;
  layout_.LayoutAll(dc_, 0, 200, lines);
  ASSERT_EQ(lines.Count(), 4);
  const WCHAR x = u'x';
  doc_.Buffer.InsertText(&x, 0, 1, 1);
  const int last = layout_.RelayoutFrom(dc_, 0, 200, lines, 0, 1);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(lines[1].Start, 6);
  EXPECT_EQ(lines[3].Start, 16);
}

}  // namespace
}  // namespace vxedit
