/*
 * Checks the global memory calls through their handles: exact sizes, zero filling, lock counts,
 * resizing, and the failure value of each call on a bad handle. Content is reached only between a
 * lock and its unlock.
 */
#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, ZeroInitialisedBlockKeepsExactSize) {
  // An odd size shows that GlobalSize gives the bytes asked for, not a rounded-up block.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 13);
  ASSERT_NE(h, 0u);
  EXPECT_GT(h, 1u);  // 0 and 1 are sentinels for callers
  EXPECT_EQ(GlobalSize(h), 13u);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(p[i], 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), 0u);
}

TEST(GlobalMemory, LockCountIsKept) {
  HGLOBAL h = GlobalAlloc(GHND, 4);
  GlobalLock(h);
  GlobalLock(h);
  EXPECT_EQ(GlobalFlags(h), 2u);
  // The result tells whether the block is still locked: the count goes 2 to 1 (TRUE), then 1 to 0
  // (FALSE), and a further unlock leaves it at 0.
  EXPECT_EQ(GlobalUnlock(h), TRUE);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GlobalFlags(h), 0u);
  GlobalFree(h);
}

TEST(GlobalMemory, ReAllocKeepsContentAndZeroesGrowth) {
  HGLOBAL h = GlobalAlloc(GHND, 4);
  std::memcpy(GlobalLock(h), "abcd", 4);
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 8u);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "abcd\0\0\0\0", 8), 0);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, LockedBlockDoesNotGrowWithoutMoveable) {
  HGLOBAL h = GlobalAlloc(GHND, 4);
  GlobalLock(h);
  // A locked block's address is in use, so without GMEM_MOVEABLE the growth is refused and the
  // block keeps its size.
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_ZEROINIT), 0u);
  EXPECT_EQ(GlobalSize(h), 4u);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, StaleAndMadeUpHandlesFailCleanly) {
  HGLOBAL h = GlobalAlloc(GHND, 4);
  ASSERT_EQ(GlobalFree(h), 0u);
  // The freed handle comes first, with no allocation in between that could bring its value back
  // into use.
  for (HGLOBAL bad : {h, HGLOBAL(0), HGLOBAL(1), HGLOBAL(0xDEADBEEF)}) {
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GlobalUnlock(bad), FALSE);
    EXPECT_EQ(GlobalSize(bad), 0u);
    EXPECT_EQ(GlobalReAlloc(bad, 8, GMEM_MOVEABLE), 0u);
    EXPECT_EQ(GlobalFree(bad), bad);
  }
}
