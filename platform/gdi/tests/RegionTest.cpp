/*
 * Checks region arithmetic by area, by single points and by equality with a region built directly.
 * Rectangles are half-open: left and top belong to them, right and bottom do not. The last test
 * holds the plain RECT helper functions to the same rule.
 */
#include "platform/gdi/regions/Region.h"

#include <gtest/gtest.h>

namespace {

// Summing works only while the region's rectangles do not overlap; a shared pixel would count
// twice.
int Area(const Region& region) {
  int area = 0;
  for (const RECT& r : region.Rects()) area += (r.right - r.left) * (r.bottom - r.top);
  return area;
}

TEST(Region, EmptyRectangleMakesEmptyRegion) {
  EXPECT_TRUE(Region(RECT{5, 5, 5, 10}).IsEmpty());
  // Right is less than left here, and an inverted rectangle counts as empty too.
  EXPECT_TRUE(Region(RECT{5, 5, 2, 10}).IsEmpty());
}

TEST(Region, CombinesTwoOverlappingSquares) {
  const Region a(RECT{0, 0, 10, 10});
  const Region b(RECT{5, 5, 15, 15});
  // Two areas of 100 share 5 * 5 = 25: the union is 200 - 25 and the exclusive-or 200 - 50.
  EXPECT_EQ(Area(a.Union(b)), 175);
  EXPECT_EQ(Area(a.Intersect(b)), 25);
  EXPECT_EQ(Area(a.Subtract(b)), 75);
  EXPECT_EQ(Area(a.Xor(b)), 150);
  EXPECT_TRUE(a.Intersect(b) == Region(RECT{5, 5, 10, 10}));
  EXPECT_TRUE(a.Union(b).Contains(12, 12));
  // This point is inside the bounding box but in neither square.
  EXPECT_FALSE(a.Union(b).Contains(12, 2));
  EXPECT_FALSE(a.Subtract(b).Contains(7, 7));
  const RECT bounds = a.Union(b).Bounds();
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.bottom, 15);
}

TEST(Region, AdjacentPiecesMergeIntoOneRectangle) {
  const Region left(RECT{0, 0, 5, 10});
  const Region right(RECT{5, 0, 10, 10});
  const Region merged = left.Union(right);
  ASSERT_TRUE(merged.IsSimple());
  EXPECT_TRUE(merged == Region(RECT{0, 0, 10, 10}));
  // Equality here needs pieces stacked vertically to end in the same form as pieces joined side by
  // side.
  const Region stacked = Region(RECT{0, 0, 10, 4}).Union(Region(RECT{0, 4, 10, 10}));
  EXPECT_TRUE(stacked == merged);
}

TEST(Region, SubtractingAHoleLeavesFourSides) {
  const Region frame = Region(RECT{0, 0, 10, 10}).Subtract(Region(RECT{2, 2, 8, 8}));
  EXPECT_EQ(Area(frame), 64);
  EXPECT_FALSE(frame.Contains(5, 5));
  EXPECT_TRUE(frame.Contains(1, 5));
  EXPECT_TRUE(frame.Intersects(RECT{0, 0, 3, 3}));
  // The rectangle lies wholly in the hole 2..8, so testing against the bounds alone would answer
  // wrongly.
  EXPECT_FALSE(frame.Intersects(RECT{3, 3, 7, 7}));
}

TEST(Region, OffsetMovesEveryRectangle) {
  Region r = Region(RECT{0, 0, 4, 4}).Union(Region(RECT{10, 10, 12, 12}));
  r.Offset(3, -2);
  // The squares move to 3..7 by -2..2 and 13..15 by 8..10.
  EXPECT_TRUE(r.Contains(3, -2));
  EXPECT_TRUE(r.Contains(14, 9));
  EXPECT_FALSE(r.Contains(0, 0));
}

TEST(RectHelpers, IntersectAndUnion) {
  RECT a{0, 0, 10, 10};
  RECT b{5, 5, 20, 20};
  RECT out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  const RECT overlap{5, 5, 10, 10};
  EXPECT_TRUE(EqualRect(&out, &overlap));
  RECT far{30, 30, 40, 40};
  EXPECT_FALSE(IntersectRect(&out, &a, &far));
  // A failed intersection also empties the output instead of leaving the earlier overlap in it.
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &far));
  EXPECT_EQ(out.right, 40);
  EXPECT_TRUE(PtInRect(&a, POINT{9, 9}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 9}));
}

}  // namespace
