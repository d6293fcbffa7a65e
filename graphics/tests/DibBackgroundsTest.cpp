/*
 * Draws background patterns into small pictures and checks the indices they leave. The gradients
 * walk from A towards B: the step s is the extent div |B - A|, plus 1, and the index moves on
 * after a line whose number is a multiple of s, stopping at B. Rectangles have inclusive corners.
 * A fresh 8-bit picture reads 255, which marks pixels left undrawn. Further tests compare patterns
 * with a slower drawing and with larger pictures, and run them on extreme rectangles and missing
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/DibBackgrounds.h"

namespace {

std::vector<DWORD> ColumnOf(TDib8Bits& dib, LONG x) {
  std::vector<DWORD> values;
  for (LONG y = 0; y < dib.Height; ++y) values.push_back(dib.GetPixel(x, y));
  return values;
}

std::vector<DWORD> RowOf(TDib8Bits& dib, LONG y) {
  std::vector<DWORD> values;
  for (LONG x = 0; x < dib.Width; ++x) values.push_back(dib.GetPixel(x, y));
  return values;
}

// Row 0 is a multiple of s, so A has that row alone; rows 1 to 6 have 11 and rows 7 to 9 have B.
// Walking down from 12 to 10 breaks at the same rows.
TEST(DibBackgrounds, HorizonRowsFollowTheStepRule) {
  TDib8Bits dib;
  dib.SetSize(3, 10);
  HorizonGround(&dib, 10, 12, 0, 0, 2, 9);
  // s = 10 div 2 + 1 = 6.
  EXPECT_EQ(ColumnOf(dib, 2), (std::vector<DWORD>{10, 11, 11, 11, 11, 11, 11, 12, 12, 12}));
  HorizonGround(&dib, 12, 10, 0, 0, 2, 9);
  EXPECT_EQ(ColumnOf(dib, 0), (std::vector<DWORD>{12, 11, 11, 11, 11, 11, 11, 10, 10, 10}));
}

TEST(DibBackgrounds, VerticalColumnsFollowTheStepRule) {
  TDib8Bits dib;
  dib.SetSize(10, 2);
  VerticalGround(&dib, 10, 12, 0, 0, 9, 1);
  EXPECT_EQ(RowOf(dib, 1), (std::vector<DWORD>{10, 11, 11, 11, 11, 11, 11, 12, 12, 12}));
}

TEST(DibBackgrounds, CentreGroundsGrowFromTheMiddle) {
  TDib8Bits dib;
  dib.SetSize(1, 7);
  HorzCenterGround(&dib, 0, 3, 0, 0, 0, 6);
  // Middle row 3, n = 3, s = 2: k = 0 has 0, k = 1..2 have 1, k = 3 has 2.
  EXPECT_EQ(ColumnOf(dib, 0), (std::vector<DWORD>{2, 1, 1, 0, 1, 1, 2}));
  TDib8Bits across;
  across.SetSize(7, 1);
  VertCenterGround(&across, 0, 3, 0, 0, 6, 0);
  EXPECT_EQ(RowOf(across, 0), (std::vector<DWORD>{2, 1, 1, 0, 1, 1, 2}));
}

// The number after A and B picks the direction, 0 for rows and 1 for columns. The index turns back
// at either end without repeating it, and may start downwards: 5, 4, 3, 4, 5, 4.
TEST(DibBackgrounds, BandsBounceBetweenTheIndices) {
  TDib8Bits dib;
  dib.SetSize(1, 6);
  BandsGround(&dib, 0, 2, 0, 0, 0, 0, 5);
  EXPECT_EQ(ColumnOf(dib, 0), (std::vector<DWORD>{0, 1, 2, 1, 0, 1}));
  TDib8Bits across;
  across.SetSize(6, 1);
  BandsGround(&across, 5, 3, 1, 0, 0, 5, 0);
  EXPECT_EQ(RowOf(across, 0), (std::vector<DWORD>{5, 4, 3, 4, 5, 4}));
}

// Every disc from the outer radius down to 1, each over the larger ones.
void CircleGroundDiscByDisc(TDibBaseObj& dib, BYTE a, BYTE b, LONG left, LONG top, LONG right, LONG bottom) {
  const LONG e = right - left, f = bottom - top;
  const LONG m = std::max(e + 1, f + 1) / 2;
  // One and a half times the half size reaches the corners of a square, which lie about 1.42 half
  // sizes from the centre.
  const LONG outer = m + m / 2;
  const int distance = std::abs(b - a);
  // a and b must differ, since their distance is the divisor.
  const LONG step = outer / distance + 1;
  int index = a;
  for (LONG r = outer; r >= 1; --r) {
    // The disc is not cut to the rectangle: for 5,4 to 20,30 the outer radius is 13 + 6 = 19,
    // which spills past its sides.
    dib.Slice(left + e / 2, top + f / 2, r, COLORREF(index));
    // The index moves on after the disc is drawn. For 3 to 1 over 48 x 36, outer is 36 and step is
    // 36 / 2 + 1 = 19, so radii 36 to 19 have 3, radii 18 to 1 have 2, and b is not reached.
    if (r % step == 0 && index != b) index += b > a ? 1 : -1;
  }
}

template <typename Dib>
void ExpectCircleGroundMatchesDiscs(BYTE a, BYTE b, LONG left, LONG top, LONG right, LONG bottom) {
  // The pictures are compared in full, outside the rectangle as well. A failing ASSERT leaves this
  // function only, so the cases after it still run.
  Dib fast, slow;
  fast.SetSize(48, 36);
  slow.SetSize(48, 36);
  CircleGround(&fast, a, b, left, top, right, bottom);
  CircleGroundDiscByDisc(slow, a, b, left, top, right, bottom);
  for (LONG y = 0; y < 36; ++y)
    for (LONG x = 0; x < 48; ++x)
      ASSERT_EQ(fast.GetPixel(x, y), slow.GetPixel(x, y))
          << int(a) << "-" << int(b) << " over " << left << "," << top << "," << right << "," << bottom
          << " at " << x << "," << y;
}

TEST(DibBackgrounds, CirclesMatchEveryDiscDrawnInTurn) {
  struct Case {
    BYTE a, b;
    LONG left, top, right, bottom;
  };
  // The whole picture, a part of it, rectangles reaching out of it or lying
  // beside it, many steps and few, both directions.
  const Case cases[] = {{16, 240, 0, 0, 47, 35}, {3, 1, 0, 0, 47, 35},
                        {0, 200, 5, 4, 20, 30},  {90, 10, -30, -20, 20, 10},
                        {1, 2, 40, 30, 90, 70},  {250, 0, -100, 10, -60, 20},
                        {7, 9, 10, 10, 10, 10},  {0, 255, -200, -200, 300, 300}};
  // The single point 10,10 has an outer radius of 0, as 1 / 2 rounds down, so the loop puts down
  // no disc and CircleGround must draw nothing either.
  for (const Case& c : cases) {
    ExpectCircleGroundMatchesDiscs<TDib8Bits>(c.a, c.b, c.left, c.top, c.right, c.bottom);
    ExpectCircleGroundMatchesDiscs<TDib24Bits>(c.a, c.b, c.left, c.top, c.right, c.bottom);
  }
}

// Outline numbers take the place of rows in the step rule. Index 3 would start with an outline 3,
// which a 5 x 5 picture does not have.
TEST(DibBackgrounds, RectanglesNestInwards) {
  TDib8Bits dib;
  dib.SetSize(5, 5);
  RectangleGround(&dib, 1, 3, 0, 0, 4, 4);
  // n = 2, s = 2: outline 0 has 1, outline 1 has 2, outline 2 (the centre) 2.
  EXPECT_EQ(RowOf(dib, 0), (std::vector<DWORD>{1, 1, 1, 1, 1}));
  EXPECT_EQ(RowOf(dib, 1), (std::vector<DWORD>{1, 2, 2, 2, 1}));
  EXPECT_EQ(dib.GetPixel(2, 2), 2u);
}

// Radius 6 has 0, radii 5 and 4 have 1, radii 3 and 2 have 2, and radius 1 has 3. The corner lies
// about 5.7 from the centre, so the disc of radius 6 alone covers it.
TEST(DibBackgrounds, CirclesEndAtTheCentre) {
  TDib8Bits dib;
  dib.SetSize(9, 9);
  CircleGround(&dib, 0, 4, 0, 0, 8, 8);
  // m = 4, R = 6, s = 6 div 4 + 1 = 2: discs 6 and 5 have 0 ... disc 1 has 3.
  EXPECT_EQ(dib.GetPixel(4, 4), 3u);
  EXPECT_EQ(dib.GetPixel(0, 0), 0u);
}

TEST(DibBackgrounds, SineGroundsBarTheEdges) {
  TDib8Bits dib;
  dib.SetSize(8, 8);
  // The number after B divides the column to give the angle, 0 counting as 1: column 3 has sin 3
  // here, while the 2 in the second half gives row 3 the angle 1.5. What a displaced line leaves
  // bare at its start shows the bar in A.
  HorzSineGround(&dib, 20, 30, 0, 1, 0, 0, 7, 7);
  // s = 8 div 10 + 1 = 1: row j has 20 + j; column 3 is not displaced
  // (round(sin 3) = 0), column 1 is moved down by one.
  EXPECT_EQ(dib.GetPixel(3, 0), 20u);
  EXPECT_EQ(dib.GetPixel(3, 7), 27u);
  EXPECT_EQ(dib.GetPixel(1, 7), 26u);
  EXPECT_EQ(dib.GetPixel(1, 0), 20u) << "the top bar shows above the moved rows";
  TDib8Bits across;
  across.SetSize(8, 8);
  VertSineGround(&across, 20, 30, 2, 1, 0, 0, 7, 7);
  // Row 3 is moved right by round(sin 1.5) = 1: column j lands at j + 1.
  EXPECT_EQ(across.GetPixel(0, 3), 20u) << "the left bar";
  EXPECT_EQ(across.GetPixel(7, 3), 26u);
}

TEST(DibBackgrounds, BorderGridOverItsShadow) {
  TDib8Bits dib;
  dib.SetSize(10, 10);
  BorderGround(&dib, 7, 7, 0, 1, 1, 0, 0, 9, 9);  // Spacing 0 counts as 1; A = B draws
  EXPECT_EQ(dib.GetPixel(5, 5), 7u);
  TDib8Bits grid;
  grid.SetSize(10, 10);
  // The grid line in A lies at row 4 with its shadow in B one row below; (1, 1) lies between lines
  // and keeps 255.
  BorderGround(&grid, 1, 2, 4, 1, 1, 0, 0, 9, 9);
  EXPECT_EQ(grid.GetPixel(0, 4), 1u);  // grid row 4
  EXPECT_EQ(grid.GetPixel(0, 5), 2u);  // its shadow
  EXPECT_EQ(grid.GetPixel(4, 0), 1u);
  EXPECT_EQ(grid.GetPixel(1, 1), 255u);
  TDib8Bits thick;
  thick.SetSize(4, 4);
  BorderGround(&thick, 1, 2, 1, 0, 0x7FFFFFFF, 0, 0, 3, 3);
  EXPECT_EQ(thick.GetPixel(3, 3), 1u);
}

TEST(DibBackgrounds, PolygonsSwirlOverIndex255) {
  TDib8Bits dib;
  dib.SetSize(20, 10);
  PolygonGround(&dib, 3, 3, 4, 1, 1, 0, 0, 19, 9);
  EXPECT_EQ(dib.GetPixel(0, 0), 255u);
  EXPECT_EQ(dib.GetPixel(10, 5), 3u) << "radius 0 plots the centre";
  TDib8Bits shrinking;
  shrinking.SetSize(20, 10);
  // Where A and B differ, the index at the centre is left open; the test asks just that something
  // was drawn there.
  PolygonGround(&shrinking, 1, 2, 4, 0, 0, 0, 0, 19, 9);
  EXPECT_NE(shrinking.GetPixel(10, 5), 255u);
}

TEST(DibBackgrounds, EqualIndicesDrawNothing) {
  using Ground = void (*)(TDibBaseObj*, BYTE, BYTE, LONG, LONG, LONG, LONG);
  // With A = B the step rule has no distance to divide by, and the picture must stay untouched.
  // The sine and band patterns take further numbers, so they are called on their own below.
  // BorderGround is not among these, as it draws with equal indices.
  for (const Ground ground :
       {RectangleGround, HorizonGround, HorzCenterGround, VerticalGround, VertCenterGround, CircleGround}) {
    TDib8Bits dib;
    dib.SetSize(4, 4);
    ground(&dib, 9, 9, 0, 0, 3, 3);
    EXPECT_EQ(dib.GetPixel(1, 1), 255u);
  }
  TDib8Bits dib;
  dib.SetSize(4, 4);
  HorzSineGround(&dib, 9, 9, 1, 1, 0, 0, 3, 3);
  VertSineGround(&dib, 9, 9, 1, 1, 0, 0, 3, 3);
  BandsGround(&dib, 9, 9, 0, 0, 0, 3, 3);
  EXPECT_EQ(dib.GetPixel(0, 0), 255u);
}

TEST(DibBackgrounds, TwentyFourBitObjectsTakeIndicesAsColours) {
  TDib24Bits dib;
  dib.SetSize(2, 2);
  // s = 2 div 200 + 1 = 1, so row 1 has index 1, which as a COLORREF is red 1 without green or
  // blue.
  HorizonGround(&dib, 0, 200, 0, 0, 1, 1);
  EXPECT_EQ(dib.GetPixelEx(0, 0), COLORREF(0));
  EXPECT_EQ(dib.GetPixelEx(0, 1), COLORREF(1));
}

// Each background over a rectangle reaching beyond a 40 x 40 picture shows
// what a 100 x 100 picture holding the whole rectangle shows there.
TEST(DibBackgrounds, RectanglesBeyondThePictureMatchALargerPicture) {
  using Ground = void (*)(TDibBaseObj*, LONG, LONG, LONG, LONG);
  // Lambdas without captures convert to plain function pointers; they fix the indices and extra
  // numbers so that one loop can run them. The index printed on failure is the place in this list.
  const Ground grounds[] = {
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { RectangleGround(o, 0, 90, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { HorizonGround(o, 0, 90, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { HorzCenterGround(o, 0, 90, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { VerticalGround(o, 0, 90, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { VertCenterGround(o, 0, 90, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { CircleGround(o, 0, 90, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { HorzSineGround(o, 0, 90, 7, 3, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { VertSineGround(o, 0, 90, 7, 3, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { BorderGround(o, 5, 9, 6, 2, 2, l, t, r, b); },
      [](TDibBaseObj* o, LONG l, LONG t, LONG r, LONG b) { BandsGround(o, 3, 9, 0, l, t, r, b); },
  };
  int index = 0;
  for (const Ground ground : grounds) {
    TDib8Bits small, large;
    small.SetSize(40, 40);
    large.SetSize(100, 100);
    // Both rectangles are 100 x 100. The small one starts at -35, -25, so pixel (0, 0) matches
    // (35, 25) of the large one. The two agree only if steps come from the whole rectangle and not
    // from its visible part.
    ground(&small, -35, -25, 64, 74);
    ground(&large, 0, 0, 99, 99);
    for (LONG y = 0; y < 40; ++y) {
      for (LONG x = 0; x < 40; ++x)
        ASSERT_EQ(small.GetPixel(x, y), large.GetPixel(x + 35, y + 25)) << index << " at " << x << ", " << y;
    }
    ++index;
  }
}

TEST(DibBackgrounds, HugeRectanglesFinishWithoutOverflow) {
  // kMin is built by subtraction because 0x80000000 does not fit a LONG. right - left comes to
  // 2^32 - 1, more than a LONG holds, and a loop over all lines would take billions of rounds. The
  // test is that the calls return; the indices drawn are not checked.
  constexpr LONG kMin = -0x7FFFFFFF - 1, kMax = 0x7FFFFFFF;
  TDib8Bits dib;
  dib.SetSize(16, 16);
  RectangleGround(&dib, 0, 200, kMin, kMin, kMax, kMax);
  HorizonGround(&dib, 0, 200, kMin, kMin, kMax, kMax);
  HorzCenterGround(&dib, 0, 200, kMin, kMin, kMax, kMax);
  VerticalGround(&dib, 0, 200, kMin, kMin, kMax, kMax);
  VertCenterGround(&dib, 0, 200, kMin, kMin, kMax, kMax);
  CircleGround(&dib, 0, 200, kMin, kMin, kMax, kMax);
  HorzSineGround(&dib, 0, 200, 3, 2, kMin, kMin, kMax, kMax);
  VertSineGround(&dib, 0, 200, 3, 2, kMin, kMin, kMax, kMax);
  BorderGround(&dib, 0, 200, 1, kMax, kMax, kMin, kMin, kMax, kMax);
  BandsGround(&dib, 0, 200, 1, kMin, kMin, kMax, kMax);
  PolygonGround(&dib, 0, 200, 6, 1, 1, -1000, -1000, 1000, 1000);
  EXPECT_TRUE(dib.HasImage());
}

TEST(DibBackgrounds, NullEmptyAndFarRectanglesAreSafe) {
  HorizonGround(nullptr, 0, 1, 0, 0, 5, 5);
  PolygonGround(nullptr, 0, 1, 3, 1, 1, 0, 0, 5, 5);
  BorderGround(nullptr, 0, 1, 1, 1, 1, 0, 0, 5, 5);
  TDib8Bits empty;
  CircleGround(&empty, 0, 1, 0, 0, 5, 5);
  TDib8Bits dib;
  dib.SetSize(4, 4);
  // Displacements at the limits of a LONG, then a 16 x 16 rectangle far outside the picture.
  HorzSineGround(&dib, 0, 9, 0, 0x7FFFFFFF, 0, 0, 3, 3);
  VertSineGround(&dib, 0, 9, 0, -0x7FFFFFFF, 0, 0, 3, 3);
  RectangleGround(&dib, 0, 9, -0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFF0, -0x7FFFFFF0);
  EXPECT_TRUE(dib.HasImage());
}

}  // namespace
