/*
 * Tests the drawing functions by rendering a test face of known cell size onto an in-memory canvas
 * and checking pixels, by colour for decorations and by bounding box for text. The Decorations
 * fixture holds the canvas and the selected font; the wrapping and line-sample fixtures build on
 * it. Fonts made from records are checked through their metrics instead, and a last test looks up
 * installed faces by name.
 */
#include "foundation/widetext/FontToolW.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/fonts/FontInstalled.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// A COLORREF keeps red in its low byte, so this blue is 0xFF0000 as a number while the canvas
// holds it as 0x0000FF. Drawing calls take these two constants, pixel comparisons the two below.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
// The canvas stores 0x00RRGGBB.
constexpr std::uint32_t kBluePixel = 0x0000FF;
constexpr std::uint32_t kRedPixel = 0xFF0000;

// The bounding box of the pixels other than white in rows top to bottom.
RECT Inked(const DibCanvas& canvas, int width, int top, int bottom) {
  // Starts inside out, so rows without ink return right 0 and left equal to width. Tests use a
  // right of 0 to show that a line is empty.
  RECT r{width, bottom, 0, top};
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < width; ++x) {
      if (canvas.At(x, y) == kWhite) continue;
      r.left = std::min<LONG>(r.left, x);
      r.top = std::min<LONG>(r.top, y);
      r.right = std::max<LONG>(r.right, x + 1);
      r.bottom = std::max<LONG>(r.bottom, y + 1);
    }
  }
  return r;
}

// The test face at cell 20: ascent 16, advance 10, boxes 9 wide standing on
// the baseline (rows 1 to 15 of the cell); underline 1 pixel, 2 below the
// baseline; strike-out 1 pixel.
class Decorations : public testing::Test {
 protected:
  // An opaque text background would paint over the underline, which is drawn before the text and
  // lies inside the character cell.
  void SetUp() override { SetBkMode(canvas_.dc(), TRANSPARENT); }
  int Row(int y, std::uint32_t pixel, int from = 0, int to = 200) const {
    int n = 0;
    for (int x = from; x < to; ++x) n += canvas_.At(x, y) == pixel;
    return n;
  }
  // Declared before font_, whose initializer already needs the device context.
  DibCanvas canvas_{200, 120};
  ScopedFont font_{canvas_.dc(), kTestFaceName, -20};
};

TEST(IsCJKChar, CoversU3000ToUFA2D) {
  EXPECT_FALSE(IsCJKChar(0x2FFF));
  EXPECT_TRUE(IsCJKChar(0x3000));
  EXPECT_TRUE(IsCJKChar(0xFA2D));
  EXPECT_FALSE(IsCJKChar(0xFA2E));
}

// The cell starts at row 10 and its first row is blank, so ink runs from row 11 to the baseline at
// 10 + 16 = 26, that row excluded.
TEST_F(Decorations, WithoutDecorationsOnlyTheTextIsDrawn) {
  DecoratedTextOutW(canvas_.dc(), 10, 10, u"ab", 2, 0, kBlue, kStrikeNone, kRed);
  EXPECT_EQ(canvas_.CountOf(kBluePixel) + canvas_.CountOf(kRedPixel), 0);
  const RECT ink = Inked(canvas_, 200, 0, 120);
  EXPECT_EQ(ink.top, 11);
  EXPECT_EQ(ink.bottom, 26);
}

TEST_F(Decorations, UnderlineBelowTheBaselineAndStrikeOutOverTheText) {
  DecoratedTextOutW(canvas_.dc(), 10, 10, u"ab", 2, 1, kBlue, kStrikeSingle, kRed);
  // Underline: top 10 + ascent 16 + 2, from x 10 to 29.
  EXPECT_EQ(Row(28, kBluePixel), 20);
  // The underline spans two advances of 10, so x 29 is its last pixel and x 30 stays white.
  EXPECT_EQ(canvas_.At(10, 28), kBluePixel);
  EXPECT_EQ(canvas_.At(30, 28), kWhite);
  EXPECT_EQ(canvas_.CountOf(kBluePixel), 20);
  // Strike-out: top + ascent / 2 + min(position, ascent / 4), drawn last.
  EXPECT_EQ(Row(22, kRedPixel), 20);
  EXPECT_EQ(canvas_.CountOf(kRedPixel), 20);
  // The glyph shows right above the strike-out, so the red row lies across the text.
  EXPECT_EQ(canvas_.At(12, 21), kBlack);
}

// With one-pixel lines the second underline band starts at 28 + 1 + 1 = 30. The strike-out bands
// lie one row above and one below row 22, where a single line would be.
TEST_F(Decorations, DoubleLines) {
  DecoratedTextOutW(canvas_.dc(), 10, 10, u"ab", 2, 3, kBlue, kStrikeDouble, kRed);
  EXPECT_EQ(Row(28, kBluePixel), 20);
  EXPECT_EQ(Row(29, kBluePixel), 0);
  EXPECT_EQ(Row(30, kBluePixel), 20);
  EXPECT_EQ(Row(21, kRedPixel), 20);
  EXPECT_EQ(Row(22, kRedPixel), 0);
  EXPECT_EQ(Row(23, kRedPixel), 20);
}

struct AlignCase {
  UINT align;
  int x;
  int y;
};

TEST_F(Decorations, FollowTheTextAlignment) {
  // Each puts "ab" at the top-left corner (10, 10).
  const AlignCase cases[] = {{TA_LEFT | TA_TOP, 10, 10},
                             {TA_BASELINE, 10, 26},
                             {TA_BOTTOM, 10, 30},
                             {TA_CENTER, 20, 10},
                             {TA_RIGHT, 30, 10}};
  // A fresh canvas for each case keeps the alignment and the pixel count of one from reaching the
  // next. All five cases expect the same underline: for TA_BASELINE the top is 26 - 16, for
  // TA_BOTTOM 30 - 20, and for TA_CENTER the left edge is 20 - 20 / 2.
  for (const AlignCase& c : cases) {
    DibCanvas canvas(200, 120);
    SetBkMode(canvas.dc(), TRANSPARENT);
    ScopedFont font(canvas.dc(), kTestFaceName, -20);
    SetTextAlign(canvas.dc(), c.align);
    DecoratedTextOutW(canvas.dc(), c.x, c.y, u"ab", 2, 1, kBlue, kStrikeNone, 0);
    EXPECT_EQ(canvas.At(10, 28), kBluePixel) << c.align;
    EXPECT_EQ(canvas.At(29, 28), kBluePixel) << c.align;
    EXPECT_EQ(canvas.CountOf(kBluePixel), 20) << c.align;
  }
}

TEST_F(Decorations, SingleLinePlacement) {
  const RECT box{0, 0, 100, 40};
  // DT_CALCRECT returns the height of 20 but must leave the canvas untouched.
  EXPECT_EQ(DrawSingleLineW(canvas_.dc(), box, u"ab", 2, DT_CALCRECT | DT_CENTER), 20);
  EXPECT_EQ(canvas_.CountOf(kBlack), 0);
  EXPECT_EQ(DrawSingleLineW(canvas_.dc(), box, u"ab", 2, DT_CENTER | DT_VCENTER), 20);
  const RECT ink = Inked(canvas_, 200, 0, 120);
  EXPECT_EQ(ink.left, 40);     // (100 - 20) / 2
  EXPECT_EQ(ink.top, 10 + 1);  // (40 - 20) / 2, then the box's first row
}

TEST_F(Decorations, SingleLineRightAligned) {
  DrawSingleLineW(canvas_.dc(), RECT{0, 50, 100, 90}, u"ab", 2, DT_RIGHT);
  const RECT ink = Inked(canvas_, 200, 0, 120);
  EXPECT_EQ(ink.left, 80);
  // The text ends at 100, but a box is one pixel narrower than its advance, so the ink ends at 99.
  EXPECT_EQ(ink.right, 99);
  EXPECT_EQ(ink.top, 51);
}

class WrappedText : public Decorations {
 protected:
  // The length is passed as the last index, so the terminator is visited too and closes the last
  // paragraph.
  LONG Draw(const std::u16string& text, RECT rect, int align = kAlignLeft) {
    return DrawWrappedTextW(canvas_.dc(), rect, text.c_str(), int(text.size()), align, 0, 0, kStrikeNone, 0);
  }
  // The rectangle is taken by value, so the caller's own stays as it was and the measured one is
  // returned.
  RECT Measure(const std::u16string& text, RECT rect) {
    DrawWrappedTextW(canvas_.dc(), rect, text.c_str(), int(text.size()), kAlignMeasure, 0, 0, kStrikeNone, 0);
    return rect;
  }
  // The ink of line n of a paragraph drawn at top 0.
  RECT Line(int n) const { return Inked(canvas_, 200, 20 * n, 20 * n + 20); }
};

// "aaa bbb " takes 80 of the 100 pixels and "ccc" would reach 110, so it moves to the second line.
TEST_F(WrappedText, WordsWrapWhenTheLineIsFull) {
  EXPECT_EQ(Draw(u"aaa bbb ccc", {0, 0, 100, 120}), 40);
  EXPECT_EQ(Line(0).right, 69);  // "aaa bbb" and its space
  EXPECT_EQ(Line(1).left, 0);
  EXPECT_EQ(Line(1).right, 29);
  EXPECT_EQ(Line(2).right, 0);
}

// Here the first word and its space already fill the box of 50, and the last word must still get a
// line separate from the second.
TEST_F(WrappedText, ThreeWordsOfWhichNoTwoFitGiveThreeLines) {
  EXPECT_EQ(Draw(u"aaaa bbbb cccc", {0, 0, 50, 120}), 60);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(Line(n).right, 39) << n;
}

TEST_F(WrappedText, CarriageReturnStartsAParagraph) {
  EXPECT_EQ(Draw(u"a\rb", {0, 0, 100, 120}), 40);
  EXPECT_EQ(Line(0).right, 9);
  EXPECT_EQ(Line(1).left, 0);
  EXPECT_EQ(Line(1).right, 9);
}

// Two characters, a tab counted as one space and two more characters make 50 pixels. The offset of
// 5 shows that the extent is added to the rectangle's own corner.
TEST_F(WrappedText, ATabSeparatesLikeASpace) {
  const RECT measured = Measure(u"aa\tbb", {5, 5, 200, 120});
  EXPECT_EQ(measured.right, 5 + 50);
  EXPECT_EQ(measured.bottom, 5 + 20);
  EXPECT_EQ(canvas_.CountOf(kBlack), 0);
}

TEST_F(WrappedText, AlignmentOfEachLine) {
  Draw(u"aa", {0, 0, 100, 20}, kAlignCenter);
  EXPECT_EQ(Line(0).left, 40);
  Draw(u"bb", {0, 20, 100, 40}, kAlignRight);
  EXPECT_EQ(Line(1).left, 80);
}

TEST_F(WrappedText, JustifiedLinesFillTheBoxExceptTheLast) {
  // "aa bb cc" is 80 wide, so its two spaces share 15 extra pixels; "dd" would have reached 110
  // and wraps.
  EXPECT_EQ(Draw(u"aa bb cc dd ee", {0, 0, 95, 120}, kAlignJustify), 40);
  EXPECT_EQ(Line(0).right, 94);  // "cc" ends at the right edge
  EXPECT_EQ(Line(1).right, 49);  // "dd ee" as it stands
  // A single word is the last line of its paragraph and has no space to stretch, so it stays at
  // the left edge.
  Draw(u"wordalone", {0, 60, 95, 120}, kAlignJustify);
  EXPECT_EQ(Inked(canvas_, 200, 60, 80).left, 0);
}

// The first paragraph wraps into two lines and the second into three, 100 pixels in all. Ink stops
// above the bottom of the last cell, so it is only required to end within the last 20 rows.
TEST_F(WrappedText, MeasuredHeightEqualsDrawnHeight) {
  const std::u16string text = u"aa bbb cccc d\reee ffff g hhhhh";
  const RECT measured = Measure(text, {0, 0, 70, 120});
  const LONG drawn = Draw(text, {0, 0, 70, 120});
  EXPECT_EQ(measured.bottom, drawn);
  EXPECT_LE(Inked(canvas_, 200, 0, 120).bottom, drawn);
  EXPECT_GT(Inked(canvas_, 200, 0, 120).bottom, drawn - 20);
}

TEST_F(WrappedText, ClipsToItsRectangleAndGivesTheCallerItsClipBack) {
  IntersectClipRect(canvas_.dc(), 0, 0, 150, 120);
  // Each word needs its own line in this box, and the second line, in rows 20 to 39, is cut at row
  // 30.
  Draw(u"aa bb cc", {0, 0, 30, 30});
  EXPECT_EQ(Inked(canvas_, 200, 0, 120).bottom, 30);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetClipRgn(canvas_.dc(), clip), 1);
  RECT box;
  GetRgnBox(clip, &box);
  DeleteObject(clip);
  // The 150 set by the caller comes back, neither the text box's 30 nor the canvas's 200.
  EXPECT_EQ(box.right, 150);
  EXPECT_EQ(box.bottom, 120);
}

// Both words get their own line, with the underline 16 + 2 rows below each line's top.
TEST_F(WrappedText, DecorationsOnEveryLine) {
  RECT rect{0, 0, 50, 120};
  const std::u16string text = u"aaa bbb";
  DrawWrappedTextW(canvas_.dc(), rect, text.c_str(), int(text.size()), kAlignLeft, 2, kBlue, kStrikeNone, 0);
  EXPECT_GT(Row(18, kBluePixel), 0);
  EXPECT_GT(Row(38, kBluePixel), 0);
}

class FontFromRecord : public testing::Test {
 protected:
  // Builds a font from a record, reads its metrics while it is selected and checks the fields
  // expected of each such font. The old font is selected back before the new one is deleted.
  TEXTMETRICW Metrics(LONG size, LONG vertPos, LONG scale) {
    TExLogFont rec;
    std::u16string face = kTestFaceName;
    std::copy(face.begin(), face.end(), rec.LogFont.lfFaceName);
    rec.LogFont.lfWeight = FW_NORMAL;
    rec.LogFont.lfUnderline = 3;  // drawn by hand, never by the font
    rec.Scale = scale;
    rec.VertPos = vertPos;
    const HFONT font = CreateFontFromRec(canvas_.dc(), rec, size);
    const HGDIOBJ old = SelectObject(canvas_.dc(), font);
    TEXTMETRICW tm;
    GetTextMetricsW(canvas_.dc(), &tm);
    SelectObject(canvas_.dc(), old);
    LOGFONTW lf;
    GetObjectW(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -tm.tmHeight);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    DeleteObject(font);
    return tm;
  }
  DibCanvas canvas_{10, 10};
};

// Points become pixels by 96 / 72: 12 gives 16 and 9 gives 12. A nonzero VertPos then leaves two
// thirds of the height.
TEST_F(FontFromRecord, PointsAt96DotsPerInch) {
  EXPECT_EQ(Metrics(12, 0, 100).tmHeight, 16);
  EXPECT_EQ(Metrics(12, 1, 100).tmHeight, 11);   // round(-32 / 3)
  EXPECT_EQ(Metrics(12, -5, 100).tmHeight, 11);  // only the sign counts
  EXPECT_EQ(Metrics(9, 0, 100).tmHeight, 12);
}

// The average width is 8 at full scale, so 50 and 150 percent give 4 and 12.
TEST_F(FontFromRecord, ScalesTheWidth) {
  EXPECT_EQ(Metrics(12, 0, 100).tmAveCharWidth, 8);
  EXPECT_EQ(Metrics(12, 0, 50).tmAveCharWidth, 4);
  EXPECT_EQ(Metrics(12, 0, 150).tmAveCharWidth, 12);
}

class LineStyleSample : public Decorations {
 protected:
  // The rows of the strip that hold blue pixels, from the middle row 20.
  std::string Rows() const {
    std::string rows;
    // The first character stands for row 14, so the middle row 20 is the seventh.
    for (int y = 14; y < 27; ++y) rows += Row(y, kBluePixel) > 0 ? '#' : '.';
    return rows;
  }
};

TEST_F(LineStyleSample, SolidBandsAndGaps) {
  // Type 0 is drawn as type 2, one thin solid line.
  DrawLineStyleSample(canvas_.dc(), RECT{0, 0, 60, 40}, 0, kBlue);
  EXPECT_EQ(Rows(), "......#......");
  EXPECT_EQ(Row(20, kBluePixel), 52);  // from 4 to 56, the end excluded
  EXPECT_EQ(canvas_.At(4, 20), kBluePixel);
  EXPECT_EQ(canvas_.At(56, 20), kWhite);
}

// The sample draws thick bands 2 rows high and thin ones 1 row high. Type 3 therefore fills rows
// 20, 21, 23 and 24, and type 4 only rows 20 and 22.
TEST_F(LineStyleSample, EachTypesBands) {
  const std::pair<WORD, const char*> cases[] = {
      {1, "......##....."}, {2, "......#......"}, {3, "......##.##.."}, {4, "......#.#...."}};
  for (const auto& [type, rows] : cases) {
    DibCanvas canvas(200, 120);
    DrawLineStyleSample(canvas.dc(), RECT{0, 0, 60, 40}, type, kBlue);
    std::string seen;
    for (int y = 14; y < 27; ++y) {
      int n = 0;
      for (int x = 0; x < 60; ++x) n += canvas.At(x, y) == kBluePixel;
      seen += n > 0 ? '#' : '.';
    }
    EXPECT_EQ(seen, rows) << type;
  }
}

// With amplitude 1 a wave around row 20 covers rows 19 to 21. Type 14 adds one around row 19, and
// together they cover rows 18 to 21.
TEST_F(LineStyleSample, TwoWavesOnePixelApart) {
  DrawLineStyleSample(canvas_.dc(), RECT{0, 0, 60, 40}, 13, kBlue);
  EXPECT_EQ(Rows(), ".....###.....");
  DibCanvas two(200, 120);
  DrawLineStyleSample(two.dc(), RECT{0, 0, 60, 40}, 14, kBlue);
  std::string seen;
  for (int y = 14; y < 27; ++y) {
    int n = 0;
    for (int x = 0; x < 60; ++x) n += two.At(x, y) == kBluePixel;
    seen += n > 0 ? '#' : '.';
  }
  EXPECT_EQ(seen, "....####.....");
}

// A null name counts as a face that is not installed.
TEST(FontInstalled, FindsFacesWhateverTheirCase) {
  EXPECT_TRUE(IsFontInstalled("VX Test Fixed"));
  EXPECT_TRUE(IsFontInstalled("vx test fixed"));
  EXPECT_FALSE(IsFontInstalled("No Such Face At All"));
  EXPECT_FALSE(IsFontInstalled(nullptr));
}

}  // namespace
