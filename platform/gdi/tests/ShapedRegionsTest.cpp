/*
 * Compares region shapes with what the drawing calls paint. The ellipse is checked against a drawn
 * one at every pixel, and the rounded rectangle and star at telling points.
 */
#include <gtest/gtest.h>

#include "testsupport/platform/DibCanvas.h"

namespace {

TEST(ShapedRegions, MatchTheShapesTheyAreNamedAfter) {
  const HRGN ellipse = CreateEllipticRgn(1, 1, 11, 11);
  DibCanvas drawn(12, 12);
  // The default pen is black too, so outline and inside together form the black area to compare.
  SelectObject(drawn.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(drawn.dc(), 1, 1, 11, 11);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(PtInRegion(ellipse, x, y) != 0, drawn.At(x, y) == 0) << x << "," << y;
  RECT box;
  EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.bottom, 11);
  const HRGN rounded = CreateRoundRectRgn(0, 0, 10, 10, 4, 4);
  EXPECT_FALSE(PtInRegion(rounded, 0, 0));
  EXPECT_TRUE(PtInRegion(rounded, 5, 0));
  EXPECT_TRUE(PtInRegion(rounded, 5, 5));
  const POINT star[5] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
  const HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
  const HRGN winding = CreatePolygonRgn(star, 5, WINDING);
  // A ray to the right of (10, 11) crosses two edges, both running downward. Two is even, so it is
  // outside by ALTERNATE, but the winding number is 2, not zero.
  EXPECT_FALSE(PtInRegion(alternate, 10, 11)) << "the middle of a star is outside by even-odd";
  EXPECT_TRUE(PtInRegion(winding, 10, 11));
  // Two points enclose nothing, and the call returns a null handle.
  EXPECT_EQ(CreatePolygonRgn(star, 2, WINDING), 0u);
  for (HRGN r : {ellipse, rounded, alternate, winding}) DeleteObject(r);
}

}  // namespace
