/*
 * Checks single-pixel access and filled bars on 8-bit and 24-bit images. The usual course is to
 * give an image its size, which fills it with bytes of 255, write to it and read it back. GetPixel
 * gives the stored index or value, GetPixelEx the colour shown, and DibData the raw bytes. The
 * size has to come first, since an image without one ignores writes. Rows count from the top but
 * are stored from the bottom up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/dib/DibObj.h"

namespace {

// Compares what GetPixel gives, so value is an index for an 8-bit image and 0x00RRGGBB for a
// 24-bit one, not a COLORREF.
LONG CountPixels(TDibBaseObj& dib, DWORD value) {
  LONG count = 0;
  for (LONG y = 0; y < dib.Height; ++y)
    for (LONG x = 0; x < dib.Width; ++x) count += dib.GetPixel(x, y) == value;
  return count;
}

}  // namespace

TEST(DibPixels, ReadsOutsideTheImage) {
  TDib8Bits eight;
  TDib24Bits full;
  EXPECT_EQ(eight.GetPixel(0, 0), 0u);
  EXPECT_EQ(eight.GetPixelEx(0, 0), 0u);
  // White reads as 0x00FFFFFF inside an image, so 0xFFFFFFFF can only mean outside. GetPixelEx
  // gives plain white there and cannot tell the two apart.
  EXPECT_EQ(full.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(full.GetPixelEx(0, 0), 0x00FFFFFFu);
  eight.SetSize(3, 3);
  full.SetSize(3, 3);
  // RGBQUAD starts with blue, so this is RGB(1, 2, 3). Not being black, it shows that an outside
  // read of an 8-bit image goes through palette entry 0.
  eight.DibPal[0] = RGBQUAD{3, 2, 1, 0};
  for (const POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{3, 0}, POINT{0, 3}}) {
    EXPECT_EQ(eight.GetPixel(p.x, p.y), 0u);
    EXPECT_EQ(eight.GetPixelEx(p.x, p.y), RGB(1, 2, 3));
    EXPECT_EQ(full.GetPixel(p.x, p.y), 0xFFFFFFFFu);
    EXPECT_EQ(full.GetPixelEx(p.x, p.y), 0x00FFFFFFu);
  }
}

TEST(DibPixels, TwentyFourBitValuesComeInBothByteOrders) {
  TDib24Bits dib;
  // A row takes 2 * 3 = 6 bytes, padded to 8, so pixel (1, 0) starts at byte 8 + 3 = 11.
  dib.SetSize(2, 2);
  dib.PutPixel(1, 0, RGB(255, 0, 0));
  EXPECT_EQ(dib.GetPixel(1, 0), 0x00FF0000u);
  EXPECT_EQ(dib.GetPixelEx(1, 0), 0x000000FFu);
  // Stored blue, green, red in the top row, which is the last stored row.
  const BYTE* pixel = dib.DibData + dib.AlignWidth + 3;
  EXPECT_EQ(pixel[0], 0);
  EXPECT_EQ(pixel[2], 255);
}

TEST(DibPixels, PutPixelWritesExactlyThreeBytes) {
  TDib24Bits dib;
  dib.SetSize(2, 1);  // 6 bytes of pixels, 2 of padding
  dib.PutPixel(0, 0, RGB(1, 2, 3));
  // The bytes after the first pixel keep their initial 255; a four-byte write would change byte 3.
  const BYTE expected[8] = {3, 2, 1, 255, 255, 255, 255, 255};
  EXPECT_EQ(0, std::memcmp(dib.DibData, expected, 8));
  // Pixel 2 would begin in the padding at byte 6, and pixel -1 before the buffer.
  dib.PutPixel(2, 0, 0);
  dib.PutPixel(-1, 0, 0);
  EXPECT_EQ(0, std::memcmp(dib.DibData, expected, 8));
}

TEST(DibPixels, EightBitPixelsAreIndices) {
  TDib8Bits dib;
  dib.SetSize(2, 2);
  // Only the low byte, 0x78, fits in an 8-bit pixel.
  dib.PutPixel(1, 1, 0x12345678);
  EXPECT_EQ(dib.GetPixel(1, 1), 0x78u);
  const RGBQUAD entry = DefaultPalette[0x78];
  EXPECT_EQ(dib.GetPixelEx(1, 1), RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
}

TEST(DibPixels, MergeAndShadowRules) {
  TDib24Bits dib;
  dib.SetSize(4, 1);
  dib.PutPixel(0, 0, 0);
  dib.PutMergePixel(0, 0, RGB(255, 255, 255), 50);
  EXPECT_EQ(dib.GetPixelEx(0, 0), RGB(127, 127, 127));
  dib.PutPixel(1, 0, RGB(200, 100, 51));
  // Each channel keeps 50 percent, rounded down: 51 * 50 / 100 = 25.
  dib.PutShadPixel(1, 0, 50);
  EXPECT_EQ(dib.GetPixelEx(1, 0), RGB(100, 50, 25));
  dib.PutPixel(2, 0, RGB(10, 200, 99));
  dib.PutMergePixel(2, 0, RGB(250, 0, 1), 30);
  // 30 * new div 100 + 70 * old div 100, per channel
  EXPECT_EQ(dib.GetPixelEx(2, 0), RGB(75 + 7, 0 + 140, 0 + 69));
  dib.PutMergePixel(9, 0, 0, 50);
  dib.PutShadPixel(-1, 0, 50);
}

TEST(DibPixels, EightBitShadowUsesTheTable) {
  TDib8Bits dib;
  dib.SetSize(3, 3);
  for (int i = 0; i < 256; ++i) dib.ShadowTable[i] = BYTE(i / 2);
  dib.PutShadPixel(1, 1, 0);
  EXPECT_EQ(dib.GetPixel(1, 1), 127u);
  // The corners are exchanged, yet the bar covers (0, 0) to (2, 2). Pixel (1, 1) passes the table
  // a second time, 127 to 63, and (0, 0) the first, 255 to 127; the percent plays no part.
  dib.BarShadow(2, 2, 0, 0, 99);
  EXPECT_EQ(dib.GetPixel(1, 1), 63u);
  EXPECT_EQ(dib.GetPixel(0, 0), 127u);
}

TEST(DibPixels, BarsClipAndOrderCornersByDepth) {
  struct Case {
    const char* what;
    LONG x1, y1, x2, y2;
    LONG filled8, filled24;
  };
  // Both corners belong to the bar, so 5 to 10 is 6 * 6 = 36 pixels. An 8-bit bar puts exchanged
  // corners in order, while a 24-bit bar draws nothing.
  const Case cases[] = {
      {"corners exchanged", 10, 10, 5, 5, 36, 0},
      {"over the top-left corner", -5, -5, 2, 2, 9, 9},
      {"over the bottom-right corner", 18, 18, 40, 40, 4, 4},
      {"whole image and more", -100, -100, 100, 100, 400, 400},
      {"wholly outside", 25, 0, 30, 5, 0, 0},
      {"one pixel", 3, 4, 3, 4, 1, 1},
  };
  for (const Case& c : cases) {
    TDib8Bits eight;
    eight.SetSize(20, 20);
    eight.Bar(c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(CountPixels(eight, 1), c.filled8) << c.what;
    TDib24Bits full;
    full.SetSize(20, 20);
    full.Bar(c.x1, c.y1, c.x2, c.y2, RGB(1, 2, 3));
    EXPECT_EQ(CountPixels(full, 0x010203), c.filled24) << c.what;
    // At 100 percent nothing of the old colour remains, so the pixels just filled turn black and
    // no others do.
    full.BarMerge(c.x1, c.y1, c.x2, c.y2, 0, 100);
    EXPECT_EQ(CountPixels(full, 0), c.filled24) << c.what;
    full.BarShadow(c.x1, c.y1, c.x2, c.y2, 0);
    eight.BarShadow(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(CountPixels(eight, 0), c.filled8) << c.what;
  }
}

// Whole rows are filled in one run where rows have no padding; where they
// have, the padding bytes stay as they were, as do the other rows.
TEST(DibPixels, BarsOfWholeRowsFillOnlyTheirRows) {
  // 20 pixels make 60 bytes, which need no padding; 21 make 63 and need one byte.
  for (const LONG width : {20, 21}) {
    TDib24Bits dib;
    dib.SetSize(width, 12);
    for (LONG i = 0; i < dib.DibSize; ++i) dib.DibData[i] = BYTE(i * 7);
    const std::vector<BYTE> before(dib.DibData, dib.DibData + dib.DibSize);
    dib.Bar(0, 5, width - 1, 9, RGB(1, 2, 3));
    for (LONG y = 0; y < 12; ++y) {
      const BYTE* row = dib.PixelAddress(0, y);
      for (LONG b = 0; b < dib.AlignWidth; ++b) {
        const bool filled = y >= 5 && y <= 9 && b < 3 * width;
        // Within a filled pixel the bytes run 3, 2, 1: blue, green, red of RGB(1, 2, 3).
        const BYTE expected = filled ? BYTE(3 - b % 3) : before[std::size_t(row - dib.DibData + b)];
        ASSERT_EQ(row[b], expected) << "width " << width << ", row " << y << ", byte " << b;
      }
    }
  }
}

TEST(DibPixels, BarMergeBlendsEveryPixelLikePutMergePixel) {
  TDib24Bits bar;
  TDib24Bits single;
  bar.SetSize(37, 3);
  single.SetSize(37, 3);
  for (LONG x = 0; x < 37; ++x) {
    const COLORREF color = RGB(BYTE(7 * x), BYTE(255 - 3 * x), BYTE(x * x));
    bar.Bar(x, 0, x, 2, color);
    single.Bar(x, 0, x, 2, color);
  }
  // Columns 0 and 36 and row 2 stay out of the bar, so writing past its edges would show as well.
  bar.BarMerge(1, 0, 35, 1, RGB(30, 60, 90), 37);
  for (LONG y = 0; y <= 1; ++y)
    for (LONG x = 1; x <= 35; ++x) single.PutMergePixel(x, y, RGB(30, 60, 90), 37);
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 37; ++x) EXPECT_EQ(bar.GetPixel(x, y), single.GetPixel(x, y)) << x;
}

TEST(DibPixels, MergingDoesNothingOnEightBitObjects) {
  TDib8Bits dib;
  dib.SetSize(4, 4);
  dib.PutMergePixel(1, 1, 0, 100);
  dib.BarMerge(0, 0, 3, 3, 0, 100);
  EXPECT_EQ(CountPixels(dib, 255), 16);
}

TEST(DibPixels, EmptyObjectsIgnoreWrites) {
  TDib24Bits full;
  TDib8Bits eight;
  // The casts give the list one element type, without which it could not be deduced.
  for (TDibBaseObj* dib : {static_cast<TDibBaseObj*>(&full), static_cast<TDibBaseObj*>(&eight)}) {
    dib->PutPixel(0, 0, 0);
    dib->PutShadPixel(0, 0, 0);
    dib->Bar(0, 0, 5, 5, 0);
    dib->BarShadow(0, 0, 5, 5, 0);
    dib->PutMergePixel(0, 0, 0, 50);
    dib->BarMerge(0, 0, 5, 5, 0, 50);
    EXPECT_FALSE(dib->HasImage());
  }
}
