#include <gtest/gtest.h>

#include <string>

#include "testsupport/platform/DibCanvas.h"

namespace {

TEST(Curves, ArcFollowsItsEllipseCounterClockwise) {
  DibCanvas canvas(21, 21);
  // From the right-most point up to the top: the upper right quarter.
  Arc(canvas.dc(), 0, 0, 21, 21, 20, 10, 10, 0);
  EXPECT_EQ(canvas.At(20, 10), 0u);
  EXPECT_EQ(canvas.At(17, 3), 0u) << "on the upper right quarter";
  EXPECT_EQ(canvas.At(3, 17), 0xFFFFFFu) << "not on the lower left one";
  EXPECT_EQ(canvas.At(17, 17), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(10, 10), 0xFFFFFFu);
}

TEST(Curves, PieAndChordCloseTheirArcAndFill) {
  // The upper right quarter of a circle: the pie holds the centre's
  // corner of it, the chord only the part beyond the line between the ends.
  for (const bool pie : {true, false}) {
    DibCanvas canvas(21, 21);
    const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(canvas.dc(), brush);
    (pie ? Pie : Chord)(canvas.dc(), 0, 0, 21, 21, 20, 10, 10, 0);
    EXPECT_EQ(canvas.At(16, 4), 0xFF0000u);
    EXPECT_EQ(canvas.At(12, 8), pie ? 0xFF0000u : 0xFFFFFFu);
    EXPECT_EQ(canvas.At(4, 16), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(20, 10), 0u) << "the outline's start";
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

TEST(Curves, BezierPassesThroughItsEnds) {
  DibCanvas canvas(30, 30);
  const POINT points[4] = {{2, 2}, {2, 27}, {27, 27}, {27, 2}};
  EXPECT_TRUE(PolyBezier(canvas.dc(), points, 4));
  EXPECT_EQ(canvas.At(2, 2), 0u);
  EXPECT_EQ(canvas.At(27, 2), 0u);
  // The lowest point, halfway along, lies three quarters of the way down (y 20.75).
  EXPECT_TRUE(canvas.At(14, 21) == 0 || canvas.At(15, 21) == 0);
  EXPECT_EQ(RowOf(canvas, 22, 30, 0), std::string(30, '.'));
  EXPECT_FALSE(PolyBezier(canvas.dc(), points, 3)) << "one start point and three a curve";
}

}  // namespace
