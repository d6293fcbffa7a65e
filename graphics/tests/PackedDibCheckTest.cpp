/*
 * Feeds built blocks to CheckPackedDib and PreparePackedDib and compares the layout they report
 * with numbers worked out by hand. BuildPackedDib turns a spec into bytes, and some tests then
 * overwrite header fields in place. After a refusal, LastRefusal names the guard that stopped the
 * block, so it has to be read before the next check runs. The Prepare tests work on a global
 * block, which the test frees itself whatever the answer.
 */
#include <gtest/gtest.h>

#include <random>

#include "graphics/formats/PackedDibCheck.h"
#include "platform/base/ByteOrder.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {

bool Check(const std::vector<BYTE>& bytes) {
  TPackedDibLayout layout;
  return CheckPackedDib(bytes.data(), bytes.size(), layout);
}

}  // namespace

TEST(PackedDibCheck, LaysOutSoundBlocks) {
  TPackedDibLayout layout;
  // Five 8-bit pixels take 5 bytes, padded to 8 for a multiple of four; three rows make 24. With
  // no count given the table has 256 entries of 4 bytes, 1024 in all.
  const auto eight = BuildPackedDib({.Width = 5, .Height = 3, .BitCount = 8});
  ASSERT_TRUE(CheckPackedDib(eight.data(), eight.size(), layout));
  EXPECT_EQ(layout.AlignWidth, 8);
  EXPECT_EQ(layout.ImageSize, 24);
  EXPECT_EQ(layout.PaletteEntries, 256u);
  EXPECT_EQ(layout.DataOffset, 40u + 1024u);

  const auto true24 = BuildPackedDib({.Width = 5, .Height = 2, .BitCount = 24});
  ASSERT_TRUE(CheckPackedDib(true24.data(), true24.size(), layout));
  EXPECT_EQ(layout.AlignWidth, 16);
  EXPECT_EQ(layout.DataOffset, 40u);
  EXPECT_EQ(layout.PaletteEntries, 0u);

  const auto short8 = BuildPackedDib({.Width = 4, .Height = 1, .ClrUsed = 16});
  ASSERT_TRUE(CheckPackedDib(short8.data(), short8.size(), layout));
  EXPECT_EQ(layout.DataOffset, 40u + 64u);
}

TEST(PackedDibCheck, TakesEveryUncompressedDepth) {
  struct Case {
    WORD bits;
    LONG width;
    DWORD clrUsed;
    LONG alignWidth;
    DWORD entries;
  };
  // Rows are padded to four bytes: 33 one-bit pixels need 5 bytes and become 8, three 24-bit
  // pixels need 9 and become 12. A count of 0 means a full table up to 8 bits and no table above.
  const Case cases[] = {
      {1, 33, 0, 8, 2},
      {4, 9, 0, 8, 16},
      {4, 9, 3, 8, 3},
      {8, 5, 0, 8, 256},
      {16, 3, 0, 8, 0},
      {24, 3, 0, 12, 0},
      {32, 3, 0, 12, 0},
      // Above 8 bits a given count is a table ahead of the pixels.
      {16, 3, 2, 8, 2},
  };
  for (const Case& c : cases) {
    const auto bytes =
        BuildPackedDib({.Width = c.width, .Height = 2, .BitCount = c.bits, .ClrUsed = c.clrUsed});
    TPackedDibLayout layout;
    ASSERT_TRUE(CheckPackedDib(bytes.data(), bytes.size(), layout)) << c.bits << " bits";
    EXPECT_EQ(layout.BitCount, c.bits);
    EXPECT_EQ(layout.AlignWidth, c.alignWidth) << c.bits << " bits";
    EXPECT_EQ(layout.PaletteEntries, c.entries) << c.bits << " bits";
    EXPECT_EQ(layout.DataOffset, 40u + 4 * c.entries) << c.bits << " bits";
    // The builder adds nothing behind the rows, so table and rows must end exactly at the block's
    // end.
    EXPECT_EQ(layout.DataOffset + std::size_t(layout.ImageSize), bytes.size()) << c.bits << " bits";
  }
}

TEST(PackedDibCheck, RefusesBadHeaders) {
  using enum TPackedDibGuard;
  struct Case {
    const char* what;
    TDibSpec spec;
    TPackedDibGuard guard;
  };
  // Each spec breaks one rule, so the guard expected does not hang on the order of the checks. A
  // table may hold at most 2 to the power of the depth, 16 entries for 4 bits, and 256 above 8
  // bits.
  const Case cases[] = {
      {"header of 108 bytes", {.HeaderSize = 108}, HeaderSize},
      {"2 bits per pixel", {.BitCount = 2}, Depth},
      {"0 bits per pixel", {.BitCount = 0}, Depth},
      {"48 bits per pixel", {.BitCount = 48}, Depth},
      {"4-bit table of 17 entries", {.BitCount = 4, .ClrUsed = 17}, ColorTable},
      {"1-bit table of 3 entries", {.BitCount = 1, .ClrUsed = 3}, ColorTable},
      {"8-bit table of 257 entries", {.BitCount = 8, .ClrUsed = 257}, ColorTable},
      {"24-bit table of 257 entries", {.BitCount = 24, .ClrUsed = 257}, ColorTable},
      {"run-length compressed", {.Compression = BI_RLE8}, Compression},
      {"bit fields", {.BitCount = 16, .Compression = BI_BITFIELDS}, Compression},
      {"run-length compressed 4 bits", {.BitCount = 4, .Compression = BI_RLE4}, Compression},
      {"zero width", {.Width = 0}, Dimensions},
      {"negative width", {.Width = -4}, Dimensions},
      {"zero height", {.Height = 0}, Dimensions},
      {"top-down rows", {.Height = -3}, Dimensions},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Check(BuildPackedDib(c.spec))) << c.what;
    EXPECT_EQ(LastRefusal<TPackedDibGuard>(), c.guard) << c.what;
  }
}

TEST(PackedDibCheck, RefusesHugeSizesWithoutOverflow) {
  auto bytes = BuildPackedDib({.Width = 1, .Height = 1, .BitCount = 24});
  le::Put32(bytes.data() + 4, 0x7FFFFFFF);
  le::Put32(bytes.data() + 8, 0x7FFFFFFF);
  EXPECT_FALSE(Check(bytes));
  EXPECT_EQ(LastRefusal<TPackedDibGuard>(), TPackedDibGuard::ImageSize);
  // 70000 pixels need 210000 bytes a row and 14,700,000,000 in all. Cut to 32 bits that is
  // 1,815,098,112, a positive number that looks valid, so the product must be judged at full
  // width.
  le::Put32(bytes.data() + 4, 70000);
  le::Put32(bytes.data() + 8, 70000);
  EXPECT_FALSE(Check(bytes));
  EXPECT_EQ(LastRefusal<TPackedDibGuard>(), TPackedDibGuard::ImageSize);

  auto eight = BuildPackedDib({.Width = 1, .Height = 1});
  ASSERT_TRUE(Check(eight));
  EXPECT_EQ(LastRefusal<TPackedDibGuard>(), TPackedDibGuard::None);
  le::Put32(eight.data() + 32, 0xFFFFFFFF);  // biClrUsed far beyond the block
  EXPECT_FALSE(Check(eight));
  // ColorTable, not Truncated: the count is judged before the space it would take.
  EXPECT_EQ(LastRefusal<TPackedDibGuard>(), TPackedDibGuard::ColorTable);
}

// A cut inside the header fails the header; any later cut leaves the table
// or the rows short.
TEST(PackedDibCheck, RefusesEveryTruncation) {
  for (const WORD bits : {WORD(1), WORD(4), WORD(8), WORD(16), WORD(24), WORD(32)}) {
    const auto whole = BuildPackedDib({.Width = 3, .Height = 2, .BitCount = bits});
    for (std::size_t size = 0; size < whole.size(); ++size) {
      TPackedDibLayout layout;
      // The buffer stays whole and only the size shrinks, so the answer must come from the size
      // passed, not from what the bytes hold.
      EXPECT_FALSE(CheckPackedDib(whole.data(), size, layout)) << bits << " bits, " << size;
      EXPECT_EQ(LastRefusal<TPackedDibGuard>(),
                size < 40 ? TPackedDibGuard::Header : TPackedDibGuard::Truncated)
          << bits << " bits, " << size;
    }
  }
  TPackedDibLayout layout;
  EXPECT_FALSE(CheckPackedDib(nullptr, 0, layout));
  EXPECT_EQ(LastRefusal<TPackedDibGuard>(), TPackedDibGuard::Header);
}

TEST(PackedDibCheck, GarbageGivesNoCrash) {
  std::mt19937 random(7);
  std::vector<BYTE> bytes(2000);
  for (int round = 0; round < 200; ++round) {
    for (BYTE& b : bytes) b = BYTE(random());
    // Mostly plausible headers, so that the later checks are reached.
    le::Put32(bytes.data(), 40);
    const WORD depths[] = {1, 4, 8, 16, 24, 32};
    le::Put16(bytes.data() + 14, depths[round % 6]);
    le::Put32(bytes.data() + 16, 0);
    TPackedDibLayout layout;
    // Width, height and colour count stay random, so either verdict is fine; an accepted layout
    // must end inside the block.
    if (CheckPackedDib(bytes.data(), bytes.size(), layout)) {
      EXPECT_LE(layout.DataOffset + std::size_t(layout.ImageSize), bytes.size());
    }
  }
}

TEST(PackedDibCheck, PrepareWidensAShortTable) {
  const auto bytes = BuildPackedDib({.Width = 4, .Height = 2, .ClrUsed = 16});
  const HGLOBAL block = ToBlock(bytes);
  TPackedDibLayout layout;
  ASSERT_TRUE(PreparePackedDib(block, layout));
  EXPECT_EQ(layout.PaletteEntries, 256u);
  EXPECT_EQ(layout.DataOffset, 40u + 1024u);
  // Going from 16 to 256 entries adds 240 of 4 bytes, 960 in all. The block grows under the handle
  // the caller holds, which stays valid for the lock and free below.
  ASSERT_EQ(GlobalSize(block), bytes.size() + 4 * 240);
  const auto* p = static_cast<const BYTE*>(GlobalLock(block));
  EXPECT_EQ(le::Get32(p + 32), 0u);
  EXPECT_EQ(p[40 + 4 * 15 + 2], 45);  // entry 15 kept: red 3 * 15
  for (int i = 16 * 4; i < 1024; ++i) EXPECT_EQ(p[40 + i], 0) << i;
  // The two rows of 4 bytes move from offset 104 to 1064, behind the wider table.
  EXPECT_EQ(0, std::memcmp(p + 1064, bytes.data() + 40 + 64, 4 * 2));
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(PackedDibCheck, PrepareKeepsTheTablesOfOtherDepths) {
  const auto bytes = BuildPackedDib({.Width = 4, .Height = 2, .BitCount = 4, .ClrUsed = 3});
  const HGLOBAL block = ToBlock(bytes);
  TPackedDibLayout layout;
  ASSERT_TRUE(PreparePackedDib(block, layout));
  EXPECT_EQ(layout.PaletteEntries, 3u);
  EXPECT_EQ(GlobalSize(block), bytes.size());
  GlobalFree(block);
}

TEST(PackedDibCheck, PrepareLeavesABadBlockAlone) {
  auto bytes = BuildPackedDib({.BitCount = 2});
  const HGLOBAL block = ToBlock(bytes);
  TPackedDibLayout layout;
  EXPECT_FALSE(PreparePackedDib(block, layout));
  EXPECT_EQ(GlobalSize(block), bytes.size());
  GlobalFree(block);
  // The handle is freed by now; the call still has to answer false.
  EXPECT_FALSE(PreparePackedDib(block, layout));
}
