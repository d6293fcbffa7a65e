/*
 * Checks that DrawDibDraw draws a packed DIB, enlarged and shrunk, and that a closed handle is
 * refused. Both tests use the same two-pixel picture, blue then red, held in one buffer, and
 * follow the order open, draw, close.
 */
#include "platform/gdi/bitmaps/DrawDib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/base/BitmapHeaders.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// A packed 2x1 8-bit DIB: header, two colours, one row of pixels.
std::vector<BYTE> PackedDib() {
  // 40 bytes of header, 8 of colours and one row of 2 pixels padded to 4, 52 in all.
  std::vector<BYTE> dib(kBitmapInfoHeaderSize + 2 * 4 + 4, 0);
  BITMAPINFOHEADER h;
  h.biSize = kBitmapInfoHeaderSize;
  h.biWidth = 2;
  h.biHeight = 1;
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biClrUsed = 2;
  WriteBitmapInfoHeader(dib.data(), h);
  const BYTE colors[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
  std::memcpy(dib.data() + kBitmapInfoHeaderSize, colors, 8);
  // Index 1 comes first, so the left pixel is blue although red is the first table entry.
  dib[kBitmapInfoHeaderSize + 8] = 1;
  dib[kBitmapInfoHeaderSize + 9] = 0;
  return dib;
}

TEST(DrawDib, DrawsAPackedDibStretched) {
  std::vector<BYTE> dib = PackedDib();
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  DibCanvas canvas(4, 2);
  const HDRAWDIB dd = DrawDibOpen();
  ASSERT_NE(dd, 0u);
  // With null for the bits, the pixels are taken from right after the colour table; -1 as source
  // size means the whole picture.
  EXPECT_TRUE(DrawDibDraw(dd, canvas.dc(), 0, 0, 4, 2, header, nullptr, 0, 0, -1, -1, 0));
  EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
  EXPECT_EQ(canvas.At(1, 1), 0x0000FFu);
  EXPECT_EQ(canvas.At(3, 0), 0xFF0000u);
  EXPECT_EQ(GetStretchBltMode(canvas.dc()), BLACKONWHITE) << "the DC's mode is put back";
  EXPECT_TRUE(DrawDibClose(dd));
  EXPECT_FALSE(DrawDibDraw(dd, canvas.dc(), 0, 0, 4, 2, header, nullptr, 0, 0, -1, -1, 0));
  EXPECT_FALSE(DrawDibClose(dd));
}

TEST(DrawDib, HalftoneAveragesWhenShrinking) {
  std::vector<BYTE> dib = PackedDib();
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  DibCanvas canvas(1, 1);
  const HDRAWDIB dd = DrawDibOpen();
  DrawDibDraw(dd, canvas.dc(), 0, 0, 1, 1, header, nullptr, 0, 0, -1, -1, DDF_HALFTONE);
  // Each of red and blue averages 255 and 0, which rounds up to 0x80.
  EXPECT_EQ(canvas.At(0, 0), 0x800080u) << "blue and red averaged";
  DrawDibDraw(dd, canvas.dc(), 0, 0, 1, 1, header, nullptr, 0, 0, -1, -1, 0);
  EXPECT_EQ(canvas.At(0, 0), 0x0000FFu) << "the first pixel";
  DrawDibClose(dd);
}

}  // namespace
