/*
 * Checks the GDI calls that measure text and describe fonts. Each test makes a canvas of one
 * pixel, since nothing is drawn, puts a font on its dc with a ScopedFont and queries that dc, so
 * the answers depend on the font in place at the time of the call. The test face advances by half
 * its height and so allows exact widths. Installed faces are mostly held to relations instead:
 * parts against the whole, height against ascent and descent, 8-bit calls against wide ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

TEST(TextExtents, PartsAddUpForTheTestFace) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), kTestFaceName, 24);
  const std::u16string text = u"Extents add up";
  SIZE whole;
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), text.c_str(), int(text.size()), &whole));
  // The advance is half the height of 24, so 14 characters at 12 make 168.
  EXPECT_EQ(whole.cx, 12 * LONG(text.size()));
  EXPECT_EQ(whole.cy, 24);
  // Both ends are included: at split 0 and at split 14 one part is empty and has to measure 0
  // wide.
  for (std::size_t split = 0; split <= text.size(); ++split) {
    SIZE a, b;
    GetTextExtentPoint32W(canvas.dc(), text.c_str(), int(split), &a);
    GetTextExtentPoint32W(canvas.dc(), text.c_str() + split, int(text.size() - split), &b);
    EXPECT_EQ(a.cx + b.cx, whole.cx) << "split at " << split;
  }
  // The range takes in both of its ends, so 'a' to 'c' fills three entries; a wider range needs a
  // larger array.
  INT widths[3];
  GetCharWidth32W(canvas.dc(), 'a', 'c', widths);
  EXPECT_EQ(widths[0] + widths[1] + widths[2], 36);
  SIZE narrow;
  GetTextExtentPoint32A(canvas.dc(), "abc", 3, &narrow);
  EXPECT_EQ(narrow.cx, 36);
}

TEST(TextExtents, WidthNarrowsTheTestFace) {
  DibCanvas canvas(1, 1);
  // The last argument asks for a width of 7, which replaces the usual advance of 10 at this
  // height: 4 characters take 28, not 40.
  ScopedFont font(canvas.dc(), kTestFaceName, -20, 0, FW_NORMAL, DEFAULT_QUALITY, 7);
  SIZE size;
  GetTextExtentPoint32W(canvas.dc(), u"abcd", 4, &size);
  EXPECT_EQ(size.cx, 28);
}

TEST(TextExtents, PartsAddUpForAnInstalledFace) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Arial", -16);
  const std::u16string text = u"Velmorax lessons";
  SIZE whole;
  GetTextExtentPoint32W(canvas.dc(), text.c_str(), int(text.size()), &whole);
  // The exact width is up to the installed face, so a loose lower bound has to do; it fails when
  // nothing was measured.
  EXPECT_GT(whole.cx, 60);
  SIZE a, b;
  // Cuts the 16 characters before the space. The sums agree only if no adjustment is made between
  // the characters on either side of the cut.
  GetTextExtentPoint32W(canvas.dc(), text.c_str(), 8, &a);
  GetTextExtentPoint32W(canvas.dc(), text.c_str() + 8, int(text.size()) - 8, &b);
  EXPECT_EQ(a.cx + b.cx, whole.cx);
}

TEST(Metrics, TestFaceMetrics) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), kTestFaceName, -20, 0, FW_BOLD);
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmAscent, 16);
  EXPECT_EQ(tm.tmDescent, 4);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  OUTLINETEXTMETRICW otm;
  // With no buffer the call returns the size it needs, which the next call then passes in.
  EXPECT_EQ(GetOutlineTextMetricsW(canvas.dc(), 0, nullptr), UINT(sizeof otm));
  ASSERT_EQ(GetOutlineTextMetricsW(canvas.dc(), sizeof otm, &otm), UINT(sizeof otm));
  // Positions count upward from the baseline: the underscore lies below it and is negative, the
  // strikeout above it and positive.
  EXPECT_LT(otm.otmsUnderscorePosition, 0);
  EXPECT_GE(otm.otmsUnderscoreSize, 1);
  EXPECT_GT(otm.otmsStrikeoutPosition, 0);
  ABC abc;
  GetCharABCWidthsW(canvas.dc(), 'x', 'x', &abc);
  // The three parts add up to the advance: 0 before the box, 9 for the box and 1 after it make 10.
  EXPECT_EQ(abc.abcA, 0);
  EXPECT_EQ(abc.abcB, 9u);
  EXPECT_EQ(abc.abcC, 1);
}

TEST(Metrics, InstalledFaceHeights) {
  DibCanvas canvas(1, 1);
  {
    ScopedFont cell(canvas.dc(), u"Times New Roman", 20);
    TEXTMETRICW tm;
    GetTextMetricsW(canvas.dc(), &tm);
    // One pixel of slack leaves room for rounding when the face is scaled to a whole cell height.
    EXPECT_NEAR(tm.tmHeight, 20, 1) << "a positive height is the cell";
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  }
  {
    ScopedFont em(canvas.dc(), u"Arial", -20);
    TEXTMETRICW tm;
    GetTextMetricsW(canvas.dc(), &tm);
    // The cell is the em plus the internal leading, so taking the leading off the height gives
    // back the 20 asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20) << "a negative height is the em";
  }
}

// Pagella's own Windows ascent and descent reach its stacked Vietnamese
// marks; fields sized to the line of "Palatino Linotype" (2100 and 714 of
// 2048, half of that at an em of 1024) must not grow with it, whatever the
// weight or slant.
TEST(Metrics, AStandInFaceKeepsTheLineOfTheFaceItStandsFor) {
  DibCanvas canvas(1, 1);
  for (const LONG weight : {FW_NORMAL, FW_BOLD}) {
    for (const BYTE italic : {BYTE(0), BYTE(1)}) {
      LOGFONTW lf{};
      lf.lfHeight = -1024;
      lf.lfWeight = weight;
      lf.lfItalic = italic;
      // copy writes no terminator. The zeroed lf supplies it, and the limit of LF_FACESIZE - 1
      // keeps the last element free for it.
      std::u16string(u"Palatino Linotype").copy(lf.lfFaceName, LF_FACESIZE - 1);
      ScopedFont em(canvas.dc(), lf);
      TEXTMETRICW tm;
      ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
      EXPECT_EQ(tm.tmAscent, 1050) << weight << " " << int(italic);
      EXPECT_EQ(tm.tmDescent, 357) << weight << " " << int(italic);
    }
  }
  ScopedFont cell(canvas.dc(), u"Palatino Linotype", 55);
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 55) << "a positive height is that line";
  // The line is 2100 + 714 = 2814 units for an em of 2048, so a cell of 55 gives an em of 55 *
  // 2048 / 2814, about 40.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 40);
}

TEST(Metrics, EightBitFormsMatchTheWideOnes) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Symbol", -30);
  TEXTMETRICW wide;
  TEXTMETRICA narrow;
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &wide));
  ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &narrow));
  EXPECT_EQ(narrow.tmHeight, wide.tmHeight);
  EXPECT_EQ(narrow.tmAscent, wide.tmAscent);
  EXPECT_EQ(narrow.tmLastChar, 0xFF);
  OUTLINETEXTMETRICA outline;
  ASSERT_EQ(GetOutlineTextMetricsA(canvas.dc(), sizeof outline, &outline), UINT(sizeof outline));
  EXPECT_EQ(outline.otmTextMetrics.tmHeight, wide.tmHeight);
  EXPECT_GT(outline.otmsStrikeoutPosition, 0);
  // Code 0x53 of the "Symbol" font is a capital sigma.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS symbol;
  ASSERT_NE(GetGlyphOutlineA(canvas.dc(), 0x53, GGO_METRICS, &symbol, 0, nullptr, &identity), GDI_ERROR);
  // Takes the place of the Symbol font on the same dc, so the sigma below is measured in Verdana
  // at the same height. The test expects both codes to lead to glyphs of equal size and advance.
  ScopedFont same(canvas.dc(), u"Verdana", -30);
  GLYPHMETRICS sigma;
  GetGlyphOutlineW(canvas.dc(), 0x03A3, GGO_METRICS, &sigma, 0, nullptr, &identity);
  EXPECT_EQ(symbol.gmBlackBoxX, sigma.gmBlackBoxX);
  EXPECT_EQ(symbol.gmCellIncX, sigma.gmCellIncX);
}

TEST(TextFace, NamesTheSelectedFont) {
  DibCanvas canvas(1, 1);
  ScopedFont font(canvas.dc(), u"Times New Roman", -12);
  WCHAR face[LF_FACESIZE];
  // Without a buffer the count includes the terminator, 15 + 1; with one, the next call returns
  // the 15 characters alone.
  EXPECT_EQ(GetTextFaceW(canvas.dc(), 0, nullptr), 16);
  EXPECT_EQ(GetTextFaceW(canvas.dc(), LF_FACESIZE, face), 15);
  EXPECT_EQ(std::u16string(face), u"Times New Roman");
  char shortFace[6];
  // Six bytes hold five characters and the terminator, so the name is cut to "Times".
  EXPECT_EQ(GetTextFaceA(canvas.dc(), 6, shortFace), 5);
  EXPECT_STREQ(shortFace, "Times");
}

}  // namespace
