/*
 * Checks that a JPEG image copied into a global memory block keeps its exact length and bytes, and
 * that a null or still empty image gives size 0 and no block.
 */
#include "controls/dex/JpegBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {

TEST(JpegBlocks, NoImageGivesNothing) {
  TJpegImage empty;
  EXPECT_EQ(JPEGStreamSize(nullptr), 0);
  EXPECT_EQ(JPEGStreamSize(&empty), 0);
  EXPECT_EQ(JPEGToGlobalMem(nullptr), 0u);
  EXPECT_EQ(JPEGToGlobalMem(&empty), 0u);
}

TEST(JpegBlocks, BlockHoldsTheJpegFile) {
  const HGLOBAL picture = ToBlock(BuildPackedDib({8, 8, 24}));
  TJpegImage image;
  ASSERT_TRUE(image.Compress(picture));
  GlobalFree(picture);
  const HGLOBAL block = JPEGToGlobalMem(&image);
  ASSERT_NE(block, 0u);
  // A length mismatch ends the test here, because the memcmp below reads as many bytes as the
  // image has.
  ASSERT_EQ(GlobalSize(block), image.Bytes().size());
  EXPECT_EQ(JPEGStreamSize(&image), static_cast<int>(image.Bytes().size()));
  EXPECT_EQ(std::memcmp(GlobalLock(block), image.Bytes().data(), image.Bytes().size()), 0);
  GlobalUnlock(block);
  GlobalFree(block);
}

}  // namespace
