/*
 * Checks PushOutOfGround by a table: each case moves a box by DX and DY and compares all four
 * edges of the result, so a push that changed the box's size would fail too.
 */
#include <gtest/gtest.h>

#include "scenes/characters/CharacterGround.h"

namespace vxscene {
namespace {

struct TPushCase {
  const char* Name;
  RECT Box;
  int DX, DY;
  std::vector<RECT> Ground;
  RECT Placed;
};

TEST(CharacterGroundTest, TheMovedBoxIsPushedOutOfTheGround) {
  // Touching is not overlapping: the falling box would end with its bottom at 8 and is set back to
  // 6, the floor's top. The corner case overlaps by 1 both ways and keeps its sideways move.
  const TPushCase cases[] = {
      {"no ground", {0, 0, 4, 4}, 3, 2, {}, {3, 2, 7, 6}},
      {"falling onto a floor", {0, 0, 4, 4}, 0, 4, {{-10, 6, 20, 10}}, {0, 2, 4, 6}},
      {"rising into a ceiling", {0, 10, 4, 14}, 0, -4, {{-10, 0, 20, 8}}, {0, 8, 4, 12}},
      {"walking into a wall", {0, 0, 4, 4}, 3, 0, {{5, -10, 10, 10}}, {1, 0, 5, 4}},
      {"walking left into a wall", {10, 0, 14, 4}, -3, 0, {{0, -10, 8, 10}}, {8, 0, 12, 4}},
      {"standing in the ground tries down then up", {0, 0, 4, 4}, 0, 0, {{0, 3, 4, 10}}, {0, -1, 4, 3}},
      {"a corner goes back the smaller way", {0, 0, 4, 4}, 2, 2, {{5, 5, 10, 10}}, {2, 1, 6, 5}},
      {"two floors", {0, 0, 4, 4}, 0, 6, {{-10, 8, 20, 9}, {-10, 9, 20, 12}}, {0, 4, 4, 8}},
  };
  for (const TPushCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const RECT placed = PushOutOfGround(c.Box, c.DX, c.DY, c.Ground);
    EXPECT_EQ(placed.left, c.Placed.left);
    EXPECT_EQ(placed.top, c.Placed.top);
    EXPECT_EQ(placed.right, c.Placed.right);
    EXPECT_EQ(placed.bottom, c.Placed.bottom);
  }
}

}  // namespace
}  // namespace vxscene
