/*
 * Checks the tables GetSinLine and GetLine fill in memory the test owns: the values they round or
 * walk to, and which entries stay untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/OffsetTables.h"

TEST(OffsetTables, SinLineRoundsEveryEntry) {
  std::vector<SHORT> table(kOffsetTableSize, 99);
  GetSinLine(10, 1, table.data());
  const SHORT first[] = {0, 8, 9, 1, -8, -10, -3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(table[i], first[i]) << i;
  EXPECT_EQ(table[1024], SHORT(std::nearbyint(std::sin(1024.0) * 10)));
  // 1e9 * sin(1) is about 841 million, far past a SHORT, so the entry is held at 32767 and does
  // not wrap.
  GetSinLine(1e9, 1, table.data());
  EXPECT_EQ(table[1], 32767);
}

TEST(OffsetTables, LineFollowsTheLineWalk) {
  std::vector<SHORT> table(kOffsetTableSize, -7);
  GetLine(0, 0, 4, 2, table.data(), 1);
  const SHORT expected[] = {0, 1, 1, 2, 2, -7};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(table[i], expected[i]) << i;

  std::vector<SHORT> byY(kOffsetTableSize, -7);
  GetLine(0, 0, 4, 2, byY.data(), 0);
  // Several points share a row: the last one walked wins.
  EXPECT_EQ(byY[0], 0);
  EXPECT_EQ(byY[1], 2);
  EXPECT_EQ(byY[2], 4);
  EXPECT_EQ(byY[3], -7);
}

TEST(OffsetTables, LineSkipsIndicesOutsideTheTable) {
  // The eight extra entries must keep their -7 while x runs from -5 to 1030.
  std::vector<SHORT> table(kOffsetTableSize + 8, -7);
  GetLine(-5, 3, 1030, 3, table.data(), 1);
  EXPECT_EQ(table[0], 3);
  EXPECT_EQ(table[1024], 3);
  for (int i = kOffsetTableSize; i < kOffsetTableSize + 8; ++i) EXPECT_EQ(table[i], -7);
}
