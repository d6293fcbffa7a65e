/*
 * Checks the equation drawing helpers in three ways: returned numbers and strokes against worked
 * values, created fonts by reading their LOGFONT back, and drawn output by counting or comparing
 * canvas pixels. Each canvas carries its own resolution, so one helper can be tried at several dpi
 * without a real device. The stroke geometry is tested apart from any context, and drawing tests
 * then confirm that the same shapes reach the pixels.
 */
#include <gtest/gtest.h>

#include "equations/drawing/EqDrawing.h"
#include "testsupport/equations/EqTestCanvas.h"

namespace vxeq {
namespace {

// One row of the conversion table: at this resolution, this many points must give exactly this
// many pixels.
struct PointsCase {
  int dpi;
  double points;
  int pixels;
};

// Halves go to the even neighbour: 1 point at 108 dpi is 1.5 pixels, at
// 180 dpi 2.5.
const PointsCase kPointsCases[] = {
    {96, 1, 1},
    {96, 2, 3},
    {96, 4, 5},
    {96, 10, 13},
    {72, 1, 1},
    {300, 1, 4},
    {600, 1, 8},
    {300, 10, 42},
    {36, 1, 0},
    {108, 1, 2},
    {180, 1, 2},
    {96, 1.5, 2},
    {600, 20, 167},
    // Sizes past 1000 points draw as 1000.
    {96, 1000, 1333},
    {96, 65535, 1333},
    {96, 2147483647.0, 1333},
    {96, -65535, -1333},
};

TEST(EqDrawing, PointsFollowTheContextResolution) {
  for (const PointsCase& c : kPointsCases) {
    EqCanvas canvas(1, 1, c.dpi);
    EXPECT_EQ(PointsToPixels(canvas.dc(), c.points), c.pixels) << c.dpi << " dpi, " << c.points << " pt";
    // The pen differs from the plain conversion only where that gives 0: at 36 dpi one point is
    // 0.5 pixel, which rounds to 0, yet the pen stays 1 wide.
    EXPECT_EQ(OnePointPen(canvas.dc()), std::max(1, PointsToPixels(canvas.dc(), 1))) << c.dpi;
  }
}

TEST(EqDrawing, FontsTakeTheirHeightFromPoints) {
  EqCanvas canvas(1, 1, 96);
  const TOwnedFont font = CreateEqFont(canvas.dc(), "Arial", 10, true, false, true);
  LOGFONTA lf{};
  ASSERT_NE(GetObjectA(font.get(), sizeof lf, &lf), 0);
  // 10 points at 96 dpi are 13.33 pixels, rounded to 13; the minus sign makes it a character
  // height instead of a cell height.
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfEscapement, 0);
  const TOwnedFont turned = CreateEqFontRotated(canvas.dc(), "Symbol", 10, false, false, false, 180);
  ASSERT_NE(GetObjectA(turned.get(), sizeof lf, &lf), 0);
  // Windows counts escapement in tenths of a degree, so an angle of 180 is stored as 1800.
  EXPECT_EQ(lf.lfEscapement, 1800);
  EXPECT_EQ(lf.lfWeight, 400);
  const TOwnedFont narrow = CreateEqFontEx(canvas.dc(), "VX Test Fixed", -20, false, false, false, true);
  ASSERT_NE(GetObjectA(narrow.get(), sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfWeight, 100);
  EXPECT_EQ(lf.lfWidth, 10) << "as wide as the normal font's average character";
}

TEST(EqDrawing, ArrowTypesOutsideTheRangeAreClamped) {
  const RECT r{10, 10, 60, 30};
  // With barb 3 and head 5 the shaft of type 1 runs at y 30 - 3 = 27, and its barbs start 5 left
  // of the tip, at x 55. Types below 1 fall to 1 and types above 6 to 6.
  EXPECT_EQ(ArrowStrokes(r, 0, 3, 5), ArrowStrokes(r, 1, 3, 5));
  EXPECT_EQ(ArrowStrokes(r, -4, 3, 5), ArrowStrokes(r, 1, 3, 5));
  EXPECT_EQ(ArrowStrokes(r, 9, 3, 5), ArrowStrokes(r, 6, 3, 5));
  EXPECT_EQ(ArrowStrokes(RECT{60, 30, 10, 10}, 3, 3, 5), ArrowStrokes(r, 3, 3, 5));
  const std::vector<Stroke> right = ArrowStrokes(r, 1, 3, 5);
  ASSERT_EQ(right.size(), 3u);
  EXPECT_EQ(right[0], (Stroke{{10, 27}, {60, 27}})) << "the shaft lies a barb above the bottom";
  EXPECT_EQ(right[1], (Stroke{{55, 24}, {60, 27}}));
  // A two-way arrow has one shaft and two barbs at each end, hence five strokes against three.
  EXPECT_EQ(ArrowStrokes(r, 3, 3, 5).size(), 5u);
  EXPECT_EQ(ArrowStrokes(r, 6, 3, 5)[0], (Stroke{{13, 10}, {13, 30}}));

  // Drawn, type 0 and type 1 leave the same pixels, as do a rectangle and
  // its reversed form.
  EqCanvas zero(80, 40), one(80, 40), reversed(80, 40);
  DrawArrow(zero.dc(), r, kMarkColor, 0);
  DrawArrow(one.dc(), r, kMarkColor, 1);
  DrawArrow(reversed.dc(), RECT{60, 30, 10, 10}, kMarkColor, 1);
  // The shaft alone spans 50 pixels, so this rules out blank canvases, on which the comparisons
  // below would pass without proving anything.
  EXPECT_GT(one.CountOf(kMarkPixel), 50);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) {
      ASSERT_EQ(zero.At(x, y), one.At(x, y)) << x << "," << y;
      ASSERT_EQ(reversed.At(x, y), one.At(x, y)) << x << "," << y;
    }
  }
}

TEST(EqDrawing, BraceIsOnePolylineOfSixStrokes) {
  const std::array<POINT, 7> points = BracePoints(RECT{0, 0, 40, 10});
  // The shoulders lie at half the height, 5, and the curls are as wide as that half height, so the
  // points sit at 5 from each end and 5 either side of the middle, 20.
  const POINT expected[7] = {{0, 0}, {5, 5}, {15, 5}, {20, 10}, {25, 5}, {35, 5}, {40, 0}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(points[std::size_t(i)].x, expected[i].x) << i;
    EXPECT_EQ(points[std::size_t(i)].y, expected[i].y) << i;
  }
  const std::array<POINT, 7> reversed = BracePoints(RECT{40, 10, 0, 0});
  for (int i = 0; i < 7; ++i) EXPECT_EQ(reversed[std::size_t(i)].x, expected[i].x) << i;
  EqCanvas canvas(50, 20);
  DrawBrace(canvas.dc(), RECT{0, 0, 40, 10}, kMarkColor);
  EXPECT_EQ(canvas.At(20, 10), kMarkPixel) << "the point at the bottom middle";
  EXPECT_EQ(canvas.At(10, 5), kMarkPixel);
  EXPECT_EQ(canvas.At(20, 4), kWhite);
}

TEST(EqDrawing, PenOfOnePointIsAtLeastOnePixel) {
  for (const int dpi : {24, 36, 96, 300}) {
    EqCanvas canvas(40, 40, dpi);
    DrawPenLine(canvas.dc(), 2, 20, 38, 20, kMarkColor);
    // The line is horizontal, so the run of marked pixels down column 20 is the pen's thickness.
    // At 24 and 36 dpi one point rounds to 0 and the minimum of 1 applies; at 300 dpi it is 4.
    EXPECT_EQ(canvas.ColumnRun(20, 0, 40, kMarkPixel), std::max(1, PointsToPixels(canvas.dc(), 1))) << dpi;
  }
}

TEST(EqDrawing, HatAndParallelSignStrokes) {
  const std::array<Stroke, 2> hat = HatStrokes(0, 0, 20, 9);
  // The apex is at the middle x; both feet lie at y 12, below the 9 passed in, so the hat reaches
  // outside the given corners.
  EXPECT_EQ(hat[0], (Stroke{{0, 12}, {10, 3}}));
  EXPECT_EQ(hat[1], (Stroke{{10, 3}, {20, 12}}));
  const RECT r{0, 0, 30, 20};
  // Two strokes are the bare slanted lines; each barbed end adds two more, so six means two barbed
  // ends and four means one.
  EXPECT_EQ(ParallelSignStrokes(r, 0, 5, 3).size(), 2u);
  EXPECT_EQ(ParallelSignStrokes(r, 1, 5, 3).size(), 6u);
  EXPECT_EQ(ParallelSignStrokes(r, 2, 5, 3).size(), 6u);
  EXPECT_EQ(ParallelSignStrokes(r, 3, 5, 3).size(), 4u);
  EXPECT_EQ(ParallelSignStrokes(r, 4, 5, 3).size(), 4u);
  const std::vector<Stroke> one = ParallelSignStrokes(r, 1, 5, 3);
  EXPECT_EQ(one[0], (Stroke{{0, 20}, {25, 0}}));
  EXPECT_EQ(one[1], (Stroke{{5, 20}, {30, 0}}));
  EXPECT_EQ(one[2].from.x, 25) << "type 1 barbs the top end of the first stroke";
  EXPECT_EQ(one[4].from.x, 5) << "and the bottom end of the second";
}

TEST(EqDrawing, GeometryHelpers) {
  EXPECT_EQ(LineY(5, POINT{0, 3}, POINT{10, 3}), 3);
  EXPECT_EQ(LineY(5, POINT{7, 2}, POINT{7, 40}), 2) << "a vertical line answers with its y";
  EXPECT_EQ(LineY(5, POINT{0, 0}, POINT{10, 20}), 10);
  const POINT turned = RotatePoint(POINT{0, 0}, POINT{10, 0}, 90);
  // The y axis points down, so a positive angle turns clockwise on the screen: a point to the
  // right of the centre ends up below it.
  EXPECT_EQ(turned.x, 0);
  EXPECT_EQ(turned.y, 10);
  EXPECT_EQ(EllipseY(10, RECT{0, 0, 20, 10}), 10);
  EXPECT_EQ(EllipseY(30, RECT{0, 0, 20, 10}), -1000);
  EXPECT_EQ(EllipseY(0, RECT{0, 5, 20, 5}), -1000);
}

TEST(EqDrawing, SymbolGlyphWidthFallsBackToTheExtentOfALackingCode) {
  EqCanvas canvas(1, 1);
  // The height is negative here because SymbolGlyphWidth takes a character height; a positive 30
  // would make a cell height and a different width to compare with.
  const TOwnedFont symbol = CreateEqFontEx(canvas.dc(), "Symbol", -30, false, false, false, false);
  EXPECT_EQ(SymbolGlyphWidth(canvas.dc(), 0x80, 30, 0), TextWidthA(canvas.dc(), "\x80", symbol.get()));
  EXPECT_EQ(SymbolGlyphWidth(canvas.dc(), 0xFF, 30, 0), TextWidthA(canvas.dc(), "\xFF", symbol.get()));
  GLYPHMETRICS gm{};
  MAT2 identity{};
  // GetGlyphOutlineW needs a transform even for metrics alone; 1 on the diagonal and 0 elsewhere
  // leaves the glyph unscaled.
  identity.eM11.value = identity.eM22.value = 1;
  {
    // The outline is read from whatever font is selected, and the scope puts the old font back
    // before SymbolGlyphWidth makes its own selection.
    const TSelection selected(canvas.dc(), symbol.get());
    ASSERT_NE(GetGlyphOutlineW(canvas.dc(), 0x7B, GGO_METRICS, &gm, 0, nullptr, &identity), GDI_ERROR);
  }
  EXPECT_EQ(SymbolGlyphWidth(canvas.dc(), 0x7B, 30, 0), gm.gmptGlyphOrigin.x + int(gm.gmBlackBoxX));
}

TEST(EqDrawing, EveryFontMadeIsCounted) {
  EqCanvas canvas(1, 1);
  const std::uint64_t before = EqFontsMade();
  { const TOwnedFont a = CreateEqFont(canvas.dc(), "Arial", 10, false, false, false); }
  { const TOwnedFont b = CreateEqFontEx(canvas.dc(), "Arial", 10, false, false, false, true); }
  // The plain font counts once and the narrow one twice, since the normal font is made as well to
  // give the width. Both are freed by now, so the counter does not go down on deletion.
  EXPECT_EQ(EqFontsMade() - before, 3u);
}

}  // namespace
}  // namespace vxeq
