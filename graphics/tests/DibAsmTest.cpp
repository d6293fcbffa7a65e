/*
 * Runs the row routines of DibAsm over small byte vectors and checks the bytes they leave. Sources
 * and masks come with a step: 1 reads forwards from the first byte, -1 backwards from the last,
 * while the target is written forwards from its start. Spare 0xEE bytes behind a row show a write
 * past its end. Fill is checked against its Scalar twin and Merge against a formula worked out per
 * byte, the rest against literal values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/rows/DibAsm.h"

using Bytes = std::vector<BYTE>;

namespace {

// Palette entry i is (blue i, green i + 1, red i + 2).
std::vector<RGBQUAD> RampPalette() {
  std::vector<RGBQUAD> palette(256);
  // The casts wrap, so entry 255 is (255, 0, 1).
  for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{BYTE(i), BYTE(i + 1), BYTE(i + 2), 0};
  return palette;
}

}  // namespace

TEST(DibAsm, KeyedCopiesSkipTheKeyInBothDirections) {
  const Bytes source = {1, 5, 2, 5, 3};
  Bytes forward(5, 9);
  DibAsm::CopyKeyed(source.data(), 1, forward.data(), 5, 5);
  EXPECT_EQ(forward, (Bytes{1, 9, 2, 9, 3}));
  Bytes backward(5, 9);
  DibAsm::CopyKeyed(source.data() + 4, -1, backward.data(), 5, 5);
  EXPECT_EQ(backward, (Bytes{3, 9, 2, 9, 1}));
}

TEST(DibAsm, CopyIndicesMirrors) {
  const Bytes source = {1, 2, 3, 4};
  Bytes target(4);
  DibAsm::CopyIndices(source.data() + 3, -1, target.data(), 4);
  EXPECT_EQ(target, (Bytes{4, 3, 2, 1}));
  DibAsm::CopyIndices(source.data(), 1, target.data(), 4);
  EXPECT_EQ(target, source);
}

// Mask bytes equal to the key 0 leave the target alone; elsewhere a target byte becomes its table
// entry 255 - value, so 20 turns into 235. Read backwards, the mask is 2, 0, 1, 0 and hits bytes 0
// and 2 instead.
TEST(DibAsm, ShadowAndTranslateGoThroughTheTable) {
  Bytes table(256);
  for (int i = 0; i < 256; ++i) table[i] = BYTE(255 - i);
  const Bytes mask = {0, 1, 0, 2};
  Bytes target = {10, 20, 30, 40};
  DibAsm::ShadowKeyed(mask.data(), 1, target.data(), 4, 0, table.data());
  EXPECT_EQ(target, (Bytes{10, 235, 30, 215}));
  target = {10, 20, 30, 40};
  DibAsm::ShadowKeyed(mask.data() + 3, -1, target.data(), 4, 0, table.data());
  EXPECT_EQ(target, (Bytes{245, 20, 225, 40}));
  DibAsm::Translate(table.data(), target.data(), 4);
  EXPECT_EQ(target, (Bytes{10, 235, 30, 215}));
}

TEST(DibAsm, FillWritesBlueGreenRed) {
  Bytes target(7, 0xEE);
  DibAsm::Fill(RGB(1, 2, 3), target.data(), 2);
  EXPECT_EQ(target, (Bytes{3, 2, 1, 3, 2, 1, 0xEE}));
}

// The block fill writes what the pixel loop writes and nothing past the
// row, for rows on both sides of its block size and at any byte.
TEST(DibAsm, FillMatchesThePixelLoopAtEveryWidthAndOffset) {
  for (const LONG width : {0, 1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 100, 257, 1000})
    for (const std::size_t offset : {0, 1, 2, 3, 7, 13, 14}) {
      // The offset bytes before the row and the 64 behind it are compared too, so a block write
      // that strays to either side fails the test.
      Bytes expected(offset + 3 * std::size_t(width) + 64, 0xEE);
      Bytes got = expected;
      DibAsm::Scalar::Fill(RGB(10, 20, 30), expected.data() + offset, width);
      DibAsm::Fill(RGB(10, 20, 30), got.data() + offset, width);
      ASSERT_EQ(got, expected) << "width " << width << ", offset " << offset;
    }
}

TEST(DibAsm, ExpandReadsThePalette) {
  const auto palette = RampPalette();
  const Bytes source = {10, 0, 20};
  Bytes row(10, 0xEE);
  DibAsm::Expand(source.data(), 1, palette.data(), row.data(), 3, 3);
  EXPECT_EQ(row, (Bytes{10, 11, 12, 0, 1, 2, 20, 21, 22, 0xEE}));
  DibAsm::Expand(source.data() + 2, -1, palette.data(), row.data(), 3, 3);
  EXPECT_EQ(row, (Bytes{20, 21, 22, 0, 1, 2, 10, 11, 12, 0xEE}));
  Bytes keyed(9, 0xEE);
  DibAsm::ExpandKeyed(source.data(), 1, palette.data(), keyed.data(), 3, 3, 0);
  EXPECT_EQ(keyed, (Bytes{10, 11, 12, 0xEE, 0xEE, 0xEE, 20, 21, 22}));
  Bytes reversedKeyed(9, 0xEE);
  DibAsm::ExpandKeyed(source.data() + 2, -1, palette.data(), reversedKeyed.data(), 3, 3, 20);
  EXPECT_EQ(reversedKeyed, (Bytes{0xEE, 0xEE, 0xEE, 0, 1, 2, 10, 11, 12}));
}

TEST(DibAsm, ColumnExpandStepsIndependently) {
  const auto palette = RampPalette();
  // A source column of three pixels in rows four bytes apart, into a target
  // column whose rows are eight bytes apart.
  const Bytes source = {5, 0, 0, 0, 6, 0, 0, 0, 7};
  Bytes target(24, 0);
  // Pixel 1 starts at byte 8 and has index 6, so its green byte target[9] is 7. target[3] lies in
  // the gap between rows and keeps 0.
  DibAsm::Expand(source.data(), 4, palette.data(), target.data(), 8, 3);
  EXPECT_EQ(target[0], 5);
  EXPECT_EQ(target[8 + 1], 7);
  EXPECT_EQ(target[16 + 2], 9);
  EXPECT_EQ(target[3], 0);
  Bytes keyed(24, 0);
  DibAsm::ExpandKeyed(source.data(), 4, palette.data(), keyed.data(), 8, 3, 6);
  EXPECT_EQ(keyed[8], 0);
  EXPECT_EQ(keyed[16], 7);
}

// The percentage is the share that stays, rounded down: 51 * 50 / 100 = 25, then 25 * 30 / 100 =
// 7.
TEST(DibAsm, DarkenScalesChannels) {
  Bytes pixels = {200, 100, 51, 10, 20, 30};
  DibAsm::Darken(pixels.data(), 2, 50);
  EXPECT_EQ(pixels, (Bytes{100, 50, 25, 5, 10, 15}));
  const Bytes mask = {1, 0};
  DibAsm::DarkenKeyed(mask.data(), 1, pixels.data(), 2, 0, 30);
  EXPECT_EQ(pixels, (Bytes{30, 15, 7, 5, 10, 15}));
  // Backwards the mask reads 0, 1; with key 1 the first pixel goes to 0 and the second is skipped.
  DibAsm::DarkenKeyed(mask.data() + 1, -1, pixels.data(), 2, 1, 0);
  EXPECT_EQ(pixels, (Bytes{0, 0, 0, 5, 10, 15}));
}

TEST(DibAsm, MergeOfAnyLengthFollowsThePerChannelRule) {
  for (LONG count = 0; count <= 40; ++count) {
    for (WORD percent : {WORD(0), WORD(37), WORD(50), WORD(100), WORD(150)}) {
      Bytes pixels(3 * std::size_t(count) + 1, 0xEE);
      for (std::size_t i = 0; i + 1 < pixels.size(); ++i) pixels[i] = BYTE(i * 31);
      Bytes before = pixels;
      DibAsm::Merge(RGB(250, 128, 3), percent, pixels.data(), count);
      const BYTE fresh[3] = {3, 128, 250};
      for (std::size_t i = 0; i + 1 < pixels.size(); ++i) {
        // Each share is divided on its own: at 50%, byte 3 held 93 and gets 1 + 46 = 47, not 96 /
        // 2 = 48. Above 100% the old share is negative and the sum wraps to a byte: at 150%, byte
        // 2 gives 375 - 31 = 344, stored as 88.
        const int expected = percent * fresh[i % 3] / 100 + (100 - percent) * before[i] / 100;
        ASSERT_EQ(pixels[i], BYTE(expected)) << count << " pixels, byte " << i << ", " << percent << "%";
      }
      EXPECT_EQ(pixels.back(), 0xEE);
    }
  }
}
