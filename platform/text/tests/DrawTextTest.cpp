/*
 * Checks text drawing and measuring on a 200 by 100 bitmap, using a test face whose fixed sizes
 * make the expected numbers plain arithmetic. Tests with DT_CALCRECT read the returned height and
 * the changed rectangle; tests that draw count black pixels along a chosen row. Each test gets a
 * new fixture, so ink from one cannot reach another, but calls within one test share the canvas.
 * Later tests reuse the same fixture for tab stops, margins and grey strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

// The test face at cell 20: every character 10 wide, lines 20 high.
class DrawTextTest : public testing::Test {
 protected:
  // Must stay declared before the font, whose initialiser uses this canvas's DC; destruction in
  // reverse order then ends the font first.
  DibCanvas canvas{200, 100};
  ScopedFont font{canvas.dc(), kTestFaceName, -20};

  // In OPAQUE mode a string's cell is filled with the background colour before its glyphs;
  // TRANSPARENT leaves only glyphs and lines to be drawn.
  void SetUp() override { SetBkMode(canvas.dc(), TRANSPARENT); }

  // A drawn character inks 9 of its 10 columns and a space none, so n visible characters give 9n
  // in a row through the glyphs. An underline inks all 10, which tells it apart from a glyph.
  int InkedColumnsInRow(int y) const {
    int n = 0;
    for (int x = 0; x < 200; ++x) n += canvas.At(x, y) == 0;
    return n;
  }
  // The -1 for a row without ink cannot equal a real column, so a missing drawing fails the
  // comparison.
  int FirstInkedColumn(int y) const {
    for (int x = 0; x < 200; ++x)
      if (canvas.At(x, y) == 0) return x;
    return -1;
  }
};

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  // Starts empty and away from the origin: right becomes 10 + 4 * 10 = 50 and bottom 10 + 20 = 30,
  // while the return value is the height alone, 20.
  RECT r{10, 10, 10, 10};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"abcd", -1, &r, DT_SINGLELINE | DT_CALCRECT), 20);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.bottom, 30);
  EXPECT_EQ(canvas.CountOf(0), 0);
}

TEST_F(DrawTextTest, WordBreakWrapsAtTheWidth) {
  // "aa bb" is exactly 50 wide and still fits, so only "cc" wraps, giving two lines of 20.
  RECT r{0, 0, 50, 0};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"aa bb cc", -1, &r, DT_WORDBREAK | DT_CALCRECT), 40);
  EXPECT_EQ(r.right, 50);
  RECT box{0, 0, 50, 100};
  DrawTextW(canvas.dc(), u"aa bb cc", -1, &box, DT_WORDBREAK);
  // Row 10 crosses the first line (0 to 19) and row 30 the second (20 to 39). The subtracted 9 is
  // the space, which has no ink.
  EXPECT_EQ(InkedColumnsInRow(10), 5 * 9 - 9) << "first line: aa bb";
  EXPECT_EQ(InkedColumnsInRow(30), 2 * 9) << "second line: cc";
}

// A word wider than the line breaks at the character that no longer fits;
// a word that would fit goes whole to the next line.
TEST_F(DrawTextTest, WordBreakBreaksAWordWiderThanTheLine) {
  struct Case {
    std::u16string text;
    int width;
    int height;
    int widest;
  };
  // Width 35 holds three whole characters, so ten letters take 3 + 3 + 3 + 1, four lines or 80
  // high, with the widest at 30. At width 5 a line still takes one character, so the measured
  // right edge, 10, exceeds the width asked for.
  const Case cases[] = {
      {u"abcdefghij", 35, 80, 30},                     // abc def ghi j
      {u"ab cdefghij", 50, 60, 50},                    // ab cdefg hij
      {u"a  bcdef", 40, 60, 40},                       // a bcde f
      {u"abc", 5, 60, 10},                             // one character a line when none fits
      {std::u16string(20000, u'w'), 100, 40000, 100},  // 2,000 lines of 10
  };
  for (const Case& c : cases) {
    RECT r{0, 0, c.width, 0};
    EXPECT_EQ(DrawTextW(canvas.dc(), c.text.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT), c.height)
        << c.width;
    EXPECT_EQ(r.right, c.widest) << c.width;
    // A fresh rectangle is needed because the measuring call above has already overwritten the
    // right edge of r.
    RECT single{0, 0, c.width, 0};
    EXPECT_EQ(DrawTextW(canvas.dc(), c.text.c_str(), -1, &single, DT_CALCRECT), 20) << "no break asked for";
  }
  // The hidden & takes no width, so "cdef" is 40 wide and fits the second line exactly. Row 17 is
  // the underline's row in the first line and 37 the same row one line down.
  RECT box{0, 0, 40, 100};
  DrawTextW(canvas.dc(), u"ab &cdef", -1, &box, DT_WORDBREAK);
  EXPECT_EQ(InkedColumnsInRow(17), 0) << "first line: ab";
  EXPECT_EQ(InkedColumnsInRow(37), 10) << "the underlined c moved to the second line with its word";
}

// Drawn clipped, a text is laid out down to the first line that would start
// below the rectangle (the height returned counts the lines laid out), and
// the last line that shows holds what it holds in the whole layout;
// measured or drawn unclipped, it is laid out whole.
TEST_F(DrawTextTest, LayingOutStopsBelowTheRectangleUnlessMeasuringOrUnclipped) {
  const std::u16string word(20000, u'w');  // 2,000 lines of 10 at width 100
  // With bottom at 100, lines start at 0, 20, 40, 60 and 80, and one starting at 100 is already
  // outside: 5 * 20 = 100. With bottom at 50 the line starting at 40 still counts, giving 60.
  // DT_SINGLELINE wins over DT_WORDBREAK, leaving one line of 20.
  const struct {
    UINT format;
    int bottom;
    int height;
  } cases[] = {
      {DT_WORDBREAK, 100, 100},
      {DT_WORDBREAK, 50, 60},  // the third line starts inside
      {DT_WORDBREAK | DT_NOCLIP, 100, 40000},
      {DT_WORDBREAK | DT_CALCRECT, 100, 40000},
      {DT_WORDBREAK | DT_SINGLELINE, 100, 20},
  };
  // The second line would start at 20, right on the bottom edge, so it is not laid out and the
  // height stays 20.
  RECT oneLine{0, 0, 50, 20};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"aa bb cc", -1, &oneLine, DT_WORDBREAK), 20);
  EXPECT_EQ(InkedColumnsInRow(10), 5 * 9 - 9) << "aa bb, without the word that went to the next line";
  for (const auto& c : cases) {
    RECT r{0, 0, 100, c.bottom};
    EXPECT_EQ(DrawTextW(canvas.dc(), word.c_str(), -1, &r, c.format), c.height)
        << c.format << " " << c.bottom;
  }
}

// "\r\n" counts as one break, so the text has three lines, 60 high. With DT_SINGLELINE the break
// characters add no width either: a, b and c alone make 30.
TEST_F(DrawTextTest, LineBreaksStartNewLines) {
  RECT r{0, 0, 200, 0};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"a\r\nb\nc", -1, &r, DT_CALCRECT), 60);
  EXPECT_EQ(DrawTextW(canvas.dc(), u"a\r\nb\nc", -1, &r, DT_CALCRECT | DT_SINGLELINE), 20);
  EXPECT_EQ(r.right, 30);
}

// The name serves twice, as the printed parameter and as the test's suffix, so it must be unique
// and hold only characters allowed in a test name.
struct PlaceCase {
  const char* name;
  UINT format;
  int firstColumn;
  int row;  // a row inside the drawn boxes
  friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
};

// Takes WithParamInterface rather than TestWithParam because DrawTextTest already derives from
// testing::Test, which must not be a base twice.
class DrawTextPlacement : public DrawTextTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(DrawTextPlacement, InsideTheRectangle) {
  const PlaceCase& c = GetParam();
  RECT r{0, 0, 200, 100};
  DrawTextW(canvas.dc(), u"ab", 2, &r, c.format);
  EXPECT_EQ(FirstInkedColumn(c.row), c.firstColumn);
}

// "ab" is 20 wide and 20 high: centred it starts at (200 - 20) / 2 = 90, right-aligned at 180.
// Vertically centred the line starts at 40 and at the bottom at 80, so rows 50 and 90 each lie 10
// rows into it.
INSTANTIATE_TEST_SUITE_P(Formats, DrawTextPlacement,
                         testing::Values(PlaceCase{"Left", DT_SINGLELINE, 0, 10},
                                         PlaceCase{"Center", DT_SINGLELINE | DT_CENTER, 90, 10},
                                         PlaceCase{"Right", DT_SINGLELINE | DT_RIGHT, 180, 10},
                                         PlaceCase{"VerticalCenter", DT_SINGLELINE | DT_VCENTER, 0, 50},
                                         PlaceCase{"Bottom", DT_SINGLELINE | DT_BOTTOM, 0, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTextTest, PrefixIsHiddenAndUnderlinesTheNextCharacter) {
  RECT r{0, 0, 200, 100};
  // Row 17 lies below the glyph boxes, so the 10 columns there come from the underline of a; the
  // doubled && draws one & and underlines nothing.
  DrawTextW(canvas.dc(), u"&ab&&", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(InkedColumnsInRow(10), 3 * 9) << "a, b and one &";
  EXPECT_EQ(InkedColumnsInRow(17), 10) << "underline under the first character only";
}

TEST_F(DrawTextTest, NoPrefixDrawsTheAmpersand) {
  RECT r{0, 0, 200, 0};
  DrawTextW(canvas.dc(), u"&ab", -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  EXPECT_EQ(r.right, 30);
}

// The default stop is 8 * 10 = 80; a ends at 10, the tab moves to 80, and b ends at 90.
TEST_F(DrawTextTest, ExpandTabsToEightAverageWidths) {
  RECT r{0, 0, 500, 0};
  DrawTextW(canvas.dc(), u"a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  EXPECT_EQ(r.right, 90);
}

// The three dots take 30 of the 60 pixels, leaving room for three letters. Column 65 would be
// inked if a seventh character were drawn.
TEST_F(DrawTextTest, EndEllipsisFitsTheWidth) {
  RECT r{0, 0, 60, 20};
  DrawTextW(canvas.dc(), u"abcdefghij", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(InkedColumnsInRow(10), 6 * 9) << "abc...";
  EXPECT_EQ(canvas.At(65, 10), 0xFFFFFFu);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  RECT r{0, 0, 15, 20};
  DrawTextW(canvas.dc(), u"abc", -1, &r, DT_SINGLELINE);
  // The clip at 15 leaves all 9 columns of a and columns 10 to 14 of b.
  EXPECT_EQ(InkedColumnsInRow(10), 9 + 5);
  // Placed 40 rows lower so that the clipped text above adds nothing to the row counted here.
  RECT free{0, 40, 15, 60};
  DrawTextW(canvas.dc(), u"abc", -1, &free, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(InkedColumnsInRow(50), 27);
}

TEST_F(DrawTextTest, EightBitTextMeasuresTheSame) {
  RECT a{0, 0, 0, 0};
  RECT w{0, 0, 0, 0};
  DrawTextA(canvas.dc(), "abc", -1, &a, DT_SINGLELINE | DT_CALCRECT);
  DrawTextW(canvas.dc(), u"abc", -1, &w, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(a.right, w.right);
}

}  // namespace

namespace {

class TabbedTextTest : public DrawTextTest {};

// A tab length of 2 puts stops every 20 pixels, so b spans 20 to 30. The margins of 5 and 7 are
// added to the measured width, and the drawn length counts the tab as a character.
TEST_F(TabbedTextTest, DrawTextExMarginsAndTabLength) {
  DRAWTEXTPARAMS params;
  params.cbSize = sizeof params;
  params.iTabLength = 2;
  params.iLeftMargin = 5;
  params.iRightMargin = 7;
  std::u16string text = u"a\tb";
  RECT r{0, 0, 0, 0};
  EXPECT_EQ(
      DrawTextExW(canvas.dc(), text.data(), -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT, &params),
      20);
  EXPECT_EQ(r.right, 5 + 30 + 7) << "a, a tab to 20, b";
  EXPECT_EQ(params.uiLengthDrawn, 3u);
  RECT box{0, 0, 100, 20};
  DrawTextExW(canvas.dc(), text.data(), -1, &box, DT_SINGLELINE, &params);
  EXPECT_EQ(canvas.At(5, 10), 0u) << "drawn after the left margin";
  EXPECT_EQ(canvas.At(4, 10), 0xFFFFFFu);
  DRAWTEXTPARAMS wrong;
  EXPECT_EQ(DrawTextExW(canvas.dc(), text.data(), -1, &box, DT_SINGLELINE, &wrong), 0) << "cbSize unset";
}

TEST_F(TabbedTextTest, TabStopsFromAnIntervalOrAList) {
  EXPECT_EQ(GetTabbedTextExtentW(canvas.dc(), u"a\tb", 3, 0, nullptr), MAKELONG(90, 20))
      << "eight average widths";
  // A single entry repeats as an interval: b starts at 25 and ends at 35, the next stop is 50, and
  // c ends at 60. With the list below, b ends at 25 and c runs from 70 to 80.
  const INT every[1] = {25};
  EXPECT_EQ(LOWORD(GetTabbedTextExtentW(canvas.dc(), u"a\tb\tc", 5, 1, every)), 60);
  const INT list[2] = {15, 70};
  EXPECT_EQ(LOWORD(GetTabbedTextExtentW(canvas.dc(), u"a\tb\tc", 5, 2, list)), 80);
  // Stops count from the origin 10, so b starts at 25 and ends at 35; the returned width, 25, is
  // measured from x = 10. Column 22 lies in the gap the tab leaves after a.
  const LONG drawn = TabbedTextOutW(canvas.dc(), 10, 0, u"a\tb", 3, 2, list, 10);
  EXPECT_EQ(LOWORD(drawn), 25) << "the first stop is 15 past the origin at 10";
  EXPECT_EQ(canvas.At(25, 10), 0u);
  EXPECT_EQ(canvas.At(22, 10), 0xFFFFFFu);
  SIZE size;
  EXPECT_TRUE(GetTextExtentPointW(canvas.dc(), u"abc", 3, &size));
  EXPECT_EQ(size.cx, 30);
}

// Adds the count it is given rather than one, so the total of 4 shows that the caller's length
// arrived.
BOOL CountCalls(HDC, LPARAM data, int count) {
  *reinterpret_cast<int*>(data) += count;
  return TRUE;
}

TEST_F(TabbedTextTest, GrayStringDrawsGreyOrCallsBack) {
  // Without a callback the data argument is the string itself, and a count of 0 takes its length
  // from the terminator. Each glyph box is 9 by 15 pixels.
  EXPECT_TRUE(GrayStringW(canvas.dc(), 0, nullptr, LPARAM(u"ab"), 0, 0, 0, 0, 0));
  EXPECT_EQ(canvas.CountOf(0x808080), 2 * 9 * 15);
  EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 0)) << "the DC's colour is put back";
  int calls = 0;
  EXPECT_TRUE(GrayStringW(canvas.dc(), 0, CountCalls, LPARAM(&calls), 4, 0, 0, 0, 0));
  EXPECT_EQ(calls, 4);
}

}  // namespace
