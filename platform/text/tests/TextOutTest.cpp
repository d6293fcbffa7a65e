/*
 * Draws text onto small white canvases and checks which pixels changed, mostly through the
 * bounding box that Inked finds and ExpectRect compares. The test face draws plain boxes, so each
 * expected edge can be worked out from its ascent, advance and box size. Inked takes white as
 * blank, so a background counts only when a test gives it another colour. Alignment, background
 * mode, justification and the current position are state of the dc and stay set for later calls on
 * the same canvas. A few tests check measured widths or the current position instead of pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

// The bounding box of pixels different from white.
RECT Inked(const DibCanvas& canvas, int width, int height) {
  // Starts inside out, so the first inked pixel sets all four edges. A blank canvas of 100 by 100
  // gives back 100, 100, 0, 0, which no expected box matches.
  RECT r{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (canvas.At(x, y) != 0xFFFFFF) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        // Right and bottom lie one past the last inked pixel, as usual for a RECT, so right - left
        // is the width.
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

class TestFaceOutput : public testing::Test {
 protected:
  // Cell 20: ascent 16, descent 4, advance 10; each box 9 wide, 15 tall
  // standing on the baseline.
  DibCanvas canvas{100, 100};
  // Declared after the canvas because it needs the canvas's dc; members are destroyed in reverse
  // order, so the font goes before the dc does.
  ScopedFont font{canvas.dc(), kTestFaceName, -20};

  // Leaves the cell's background undrawn, so the ink is that of the boxes alone.
  void SetUp() override { SetBkMode(canvas.dc(), TRANSPARENT); }
};

TEST_F(TestFaceOutput, TopLeftAlignment) {
  TextOutW(canvas.dc(), 10, 10, u"ab", 2);
  // The boxes cover columns 10 to 18 and 20 to 28, so right is 29. The top is 10 + 16 - 15 = 11,
  // and the bottom is the baseline, 10 + 16 = 26.
  ExpectRect(Inked(canvas, 100, 100), 10, 11, 29, 26);
  EXPECT_EQ(canvas.At(19, 20), 0xFFFFFFu) << "one pixel gap between boxes";
  EXPECT_EQ(canvas.At(20, 20), 0u);
}

struct AlignCase {
  const char* name;
  UINT align;
  LONG left, top, right, bottom;
  // Lets googletest print the case by its name in a failure message rather than as raw bytes.
  friend void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }
};

class TestFaceAlignment : public TestFaceOutput, public testing::WithParamInterface<AlignCase> {};

TEST_P(TestFaceAlignment, ReferencePointAt50) {
  const AlignCase& c = GetParam();
  SetTextAlign(canvas.dc(), c.align);
  TextOutW(canvas.dc(), 50, 50, u"ab", 2);
  ExpectRect(Inked(canvas, 100, 100), c.left, c.top, c.right, c.bottom);
}

// The string is 20 wide, but its ink ends one pixel earlier. On the baseline the boxes stand on 50
// and start at 35. Bottom alignment puts the baseline at 50 - 4 = 46, top alignment at 50 + 16 =
// 66. Right alignment starts the string at 30 and centring at 40.
INSTANTIATE_TEST_SUITE_P(Flags, TestFaceAlignment,
                         testing::Values(AlignCase{"LeftBaseline", TA_LEFT | TA_BASELINE, 50, 35, 69, 50},
                                         AlignCase{"LeftBottom", TA_LEFT | TA_BOTTOM, 50, 31, 69, 46},
                                         AlignCase{"RightTop", TA_RIGHT | TA_TOP, 30, 51, 49, 66},
                                         AlignCase{"CenterTop", TA_CENTER | TA_TOP, 40, 51, 59, 66}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestFaceOutput, UpdateCpMovesThePosition) {
  SetTextAlign(canvas.dc(), TA_UPDATECP);
  MoveToEx(canvas.dc(), 5, 5, nullptr);
  TextOutW(canvas.dc(), 70, 70, u"abc", 3);
  POINT cp;
  GetCurrentPositionEx(canvas.dc(), &cp);
  // Three advances of 10 move x from 5 to 35; y stays as it was.
  EXPECT_EQ(cp.x, 35);
  EXPECT_EQ(cp.y, 5);
  EXPECT_EQ(canvas.At(6, 10), 0u) << "drawn at the current position, not at x, y";
}

struct RotationCase {
  const char* name;
  // In tenths of a degree, counter-clockwise.
  LONG escapement;
  LONG left, top, right, bottom;
  friend void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.name; }
};

class RotatedText : public testing::TestWithParam<RotationCase> {};

// "ab" at (50, 50), top-left aligned: a 20 x 20 string box turned about the
// reference point.
TEST_P(RotatedText, BoxTurnsAboutTheReferencePoint) {
  const RotationCase& c = GetParam();
  DibCanvas canvas(100, 100);
  ScopedFont font(canvas.dc(), kTestFaceName, -20, c.escapement);
  // The filled background makes the whole cell count as ink, gaps and the row above the boxes
  // included, so the box is the full 20 by 20.
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  TextOutW(canvas.dc(), 50, 50, u"ab", 2);
  ExpectRect(Inked(canvas, 100, 100), c.left, c.top, c.right, c.bottom);
}

// At 90 degrees the text runs up from y 50 to 30, and the cell's downward side points right, to x
// 70. Minus 90 has to give the same box as 270.
INSTANTIATE_TEST_SUITE_P(Escapements, RotatedText,
                         testing::Values(RotationCase{"Degrees0", 0, 50, 50, 70, 70},
                                         RotationCase{"Degrees90", 900, 50, 30, 70, 50},
                                         RotationCase{"Degrees180", 1800, 30, 30, 50, 50},
                                         RotationCase{"Degrees270", 2700, 30, 50, 50, 70},
                                         RotationCase{"DegreesMinus90", -900, 30, 50, 50, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotatedText, UpwardTextReadsBottomToTop) {
  DibCanvas canvas(100, 100);
  ScopedFont font(canvas.dc(), kTestFaceName, -20, 900);
  SetBkMode(canvas.dc(), TRANSPARENT);
  // The space draws no ink, so one box is left to locate. Turned, the free row above the box
  // becomes the free column 50, the height of 15 spans 51 to 66, and the width of 9 runs up from
  // 50 to 41.
  TextOutW(canvas.dc(), 50, 50, u"a ", 2);
  // The first character sits just above the reference point, its top toward the left.
  ExpectRect(Inked(canvas, 100, 100), 51, 41, 66, 50);
}

TEST_F(TestFaceOutput, OpaqueRectangleAndClipping) {
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  const RECT rect{0, 0, 15, 30};
  // The fill comes from ETO_OPAQUE, as the fixture has set the background mode to transparent. The
  // second box starts at 10 and is cut at 15; the third, at 20, falls outside.
  ExtTextOutW(canvas.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, u"abc", 3, nullptr);
  ExpectRect(Inked(canvas, 100, 100), 0, 0, 15, 30);
  EXPECT_EQ(canvas.At(12, 5), 0u) << "the second box, cut at the rectangle";
  EXPECT_EQ(canvas.At(9, 5), 0x00FF00u);
  // Row 25 is below the cell of 20, so the fill covers the rectangle and not just the text's own
  // background.
  EXPECT_EQ(canvas.At(5, 25), 0x00FF00u);
}

TEST_F(TestFaceOutput, EightBitTextTakesItsAdvances) {
  // Boxes 9 wide at 0 and, by the given advance, at 30.
  const INT advances[2] = {30, 10};
  ExtTextOutA(canvas.dc(), 0, 0, 0, nullptr, "AB", 2, advances);
  ExpectRect(Inked(canvas, 100, 100), 0, 1, 39, 16);
  EXPECT_EQ(canvas.At(15, 8), 0xFFFFFFu);
  // A null string with a count of 2 has to be refused.
  EXPECT_FALSE(ExtTextOutA(canvas.dc(), 0, 0, 0, nullptr, nullptr, 2, nullptr));
}

// Advances that add up past the int range: the first box is drawn where it
// belongs, the rest lie far beyond, and the current position moves on.
TEST_F(TestFaceOutput, AdvancesPastTheIntRangeAddUpIn64Bits) {
  // The first three alone come to 3,221,225,472, past the int limit of 2,147,483,647.
  const INT advances[4] = {1 << 30, 1 << 30, 1 << 30, 10};
  for (UINT align : {UINT(TA_LEFT), UINT(TA_CENTER), UINT(TA_RIGHT)}) {
    // A new canvas for each alignment keeps the ink and the position of one round out of the next.
    DibCanvas fresh(100, 100);
    ScopedFont face(fresh.dc(), kTestFaceName, -20);
    SetBkMode(fresh.dc(), OPAQUE);
    SetTextAlign(fresh.dc(), align | TA_UPDATECP);
    MoveToEx(fresh.dc(), 0, 0, nullptr);
    EXPECT_TRUE(ExtTextOutW(fresh.dc(), 0, 0, 0, nullptr, u"abcd", 4, advances)) << align;
    // Only left alignment puts the first box at a known place on the canvas; for the other two,
    // success is all that is asked.
    if (align == TA_LEFT) ExpectRect(Inked(fresh, 100, 100), 0, 1, 9, 16);
  }
  SetTextAlign(canvas.dc(), TA_LEFT | TA_UPDATECP);
  ExtTextOutW(canvas.dc(), 0, 0, 0, nullptr, u"abcd", 4, advances);
  POINT position;
  GetCurrentPositionEx(canvas.dc(), &position);
  // A lower bound, so the test does not fix where the position ends up; a sum wrapped to a
  // negative number fails it.
  EXPECT_GT(position.x, 1 << 28);
}

// A string whose advances add up past the int range measures as the
// string reach, whatever measures it.
TEST(TextExtents, AStringPastTheIntRangeMeasuresAsTheReach) {
  DibCanvas canvas(100, 100);
  ScopedFont huge(canvas.dc(), kTestFaceName, -20000);  // advances of 10,000
  // 220,000 advances of 10,000 make 2,200,000,000, just past the int range.
  const std::u16string text(220000, u'a');
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), text.c_str(), int(text.size()), &size));
  EXPECT_EQ(size.cx, 1 << 29);
  RECT measured{0, 0, 100, 100};
  // DT_CALCRECT measures into the rectangle without drawing. Its left edge is 0, so right is the
  // width.
  DrawTextW(canvas.dc(), text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(measured.right, 1 << 29);
}

TEST_F(TestFaceOutput, UnderlineAndStrikeOut) {
  LOGFONTW lf;
  lf.lfHeight = -20;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  std::copy(std::begin(kTestFaceName), std::end(kTestFaceName), lf.lfFaceName);
  ScopedFont lined(canvas.dc(), lf);
  TextOutW(canvas.dc(), 0, 0, u"  ", 2);
  // Spaces draw no boxes: only the two lines show, 20 wide.
  EXPECT_EQ(canvas.CountOf(0), 40);
  EXPECT_EQ(canvas.At(0, 18), 0u) << "underline below the baseline (16)";
  // A third of 16 is 5 in whole numbers, and 16 - 5 = 11.
  EXPECT_EQ(canvas.At(0, 11), 0u) << "strike-out a third of the ascent above it";
}

TEST(Justification, SpreadsExtraOverTheSpacesUntilReset) {
  DibCanvas canvas(200, 30);
  ScopedFont font(canvas.dc(), kTestFaceName, -20);
  SIZE plain;
  GetTextExtentPoint32W(canvas.dc(), u"a b c", 5, &plain);
  EXPECT_EQ(plain.cx, 50);
  // Seven pixels over two spaces go out as 4 and 3, so the string grows from 50 to 57.
  EXPECT_TRUE(SetTextJustification(canvas.dc(), 7, 2));
  SIZE justified;
  GetTextExtentPoint32W(canvas.dc(), u"a b c", 5, &justified);
  EXPECT_EQ(justified.cx, 57);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 0, 0, u"a b c", 5);
  EXPECT_EQ(canvas.At(24, 5), 0u) << "b moved right by 4 (7 over 2, remainder first)";
  // The column just before b's box at 20 + 4, which shows that the shift is exactly 4.
  EXPECT_EQ(canvas.At(23, 5), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(47, 5), 0u) << "c moved right by 7";
  // The extra belongs to the dc and would widen every later string with spaces until it is set
  // back to 0.
  SetTextJustification(canvas.dc(), 0, 0);
  GetTextExtentPoint32W(canvas.dc(), u"a b c", 5, &justified);
  EXPECT_EQ(justified.cx, 50);
}

TEST(TextExtents, LogicalUnitsFollowTheMappingMode) {
  DibCanvas canvas(100, 100);
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  // The extents take effect only in a mode that lets them be set, so the mapping mode comes first.
  // One logical unit is then two pixels.
  SetWindowExtEx(canvas.dc(), 1, 1, nullptr);
  SetViewportExtEx(canvas.dc(), 2, 2, nullptr);
  ScopedFont font(canvas.dc(), kTestFaceName, -10);
  SIZE size;
  GetTextExtentPoint32W(canvas.dc(), u"ab", 2, &size);
  // The font is 20 pixels high on the device and advances by 10 pixels, or 5 logical units, so two
  // characters measure 10.
  EXPECT_EQ(size.cx, 10);
  EXPECT_EQ(size.cy, 10);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 0, 0, u"a", 1);
  ExpectRect(Inked(canvas, 100, 100), 0, 1, 9, 16);  // drawn at twice the size
}

// A glyph far larger than the canvas, or than the clip rectangle it is
// drawn in, shows the pixels the whole glyph has there, drawn upright and
// turned: the visible part alone is rasterised.
TEST(HugeGlyphs, ShowTheWholeGlyphsPixelsWhereverTheyAreCut) {
  constexpr int kBig = 1000, kSmall = 90;
  struct Case {
    LONG escapement;
    double across, down;  // where the small canvas looks, in the inked box
    bool clipped;         // drawn clipped to a rectangle inside the small canvas
  };
  const Case cases[] = {{0, 0.05, 0.5, false},
                        {0, 0.5, 0.5, true},
                        {0, 0.9, 0.95, false},
                        {900, 0.3, 0.6, false},
                        {2700, 0.5, 0.5, true}};
  // Lies well inside the small canvas, so there are pixels on all sides of it that must stay
  // white.
  const RECT clip{10, 20, 70, 80};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.escapement << " at " << c.across << ", " << c.down);
    // The reference: a canvas large enough to draw the glyph without clipping it to a small area.
    DibCanvas whole(kBig, kBig);
    {
      ScopedFont font(whole.dc(), u"Symbol", -400, c.escapement);
      SetBkMode(whole.dc(), TRANSPARENT);
      TextOutW(whole.dc(), 500, 500, u"{", 1);
    }
    const RECT ink = Inked(whole, kBig, kBig);
    ASSERT_GT(ink.left, 0);
    ASSERT_LT(ink.right, kBig);
    // Centres the small canvas on the chosen point. For example, ink from 300 to 500 with across
    // 0.5 gives 300 + 100 - 45 = 355.
    const POINT at{ink.left + LONG(c.across * (ink.right - ink.left)) - kSmall / 2,
                   ink.top + LONG(c.down * (ink.bottom - ink.top)) - kSmall / 2};
    DibCanvas part(kSmall, kSmall);
    ScopedFont font(part.dc(), u"Symbol", -400, c.escapement);
    SetBkMode(part.dc(), TRANSPARENT);
    if (c.clipped) {
      // Moves the reference point by the window's origin, so pixel (x, y) here matches (x + at.x,
      // y + at.y) on the large canvas.
      ExtTextOutW(part.dc(), 500 - at.x, 500 - at.y, ETO_CLIPPED, &clip, u"{", 1, nullptr);
    } else {
      TextOutW(part.dc(), 500 - at.x, 500 - at.y, u"{", 1);
    }
    int differing = 0, inked = 0;
    for (int y = 0; y < kSmall; ++y)
      for (int x = 0; x < kSmall; ++x) {
        // Outside the clip rectangle white is expected, whatever the whole glyph has there.
        const bool shown =
            !c.clipped || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom);
        differing += part.At(x, y) != (shown ? whole.At(x + at.x, y + at.y) : 0xFFFFFF);
        inked += part.At(x, y) != 0xFFFFFF;
      }
    EXPECT_EQ(differing, 0);
    // Two blank areas would also agree, so the window must have caught some of the glyph.
    EXPECT_GT(inked, 0);
  }
}

}  // namespace
