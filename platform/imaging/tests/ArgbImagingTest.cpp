/*
 * Checks the bitmap's size limits and locking, the two decoders and the blended drawing. PNG input
 * is produced in memory by PngOf from known ARGB pixels, so the expected values are the ones that
 * went in; DIB input is written out byte by byte. Drawing is checked pixel by pixel on a small
 * white canvas.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/imaging/ArgbDecoding.h"
#include "platform/imaging/ArgbDrawing.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

TEST(ArgbBitmapTest, SizesAndLockedBits) {
  EXPECT_EQ(TArgbBitmap::Create(0, 5), nullptr);
  EXPECT_EQ(TArgbBitmap::Create(-1, 5), nullptr);
  // 2^14 * (2^12 + 1) is 2^26 + 2^14, one row of 16384 pixels over the limit.
  EXPECT_EQ(TArgbBitmap::Create(1 << 14, (1 << 12) + 1), nullptr) << "more than the largest picture";
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(3, 2);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Row(1)[2], 0u);
  const BitmapData& data = bitmap->LockBits();
  EXPECT_EQ(data.Stride, 12);
  EXPECT_EQ(data.PixelFormat, PixelFormat32bppARGB);
  EXPECT_EQ(data.Scan0, bitmap->Row(0));
  EXPECT_TRUE(bitmap->Locked());
  EXPECT_EQ(bitmap->LockBits().Scan0, data.Scan0);
  bitmap->UnlockBits();
  EXPECT_FALSE(bitmap->Locked());
}

std::vector<BYTE> PngOf(const std::vector<std::uint32_t>& argb, int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // With no buffer, libpng only reports the size needed; the second call writes the bytes.
  png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), 0, nullptr);
  std::vector<BYTE> bytes(size);
  png_image_write_to_memory(&image, bytes.data(), &size, 0, argb.data(), 0, nullptr);
  return bytes;
}

TEST(ArgbDecodingTest, PngKeepsItsAlphaAndCutOrGarbageBytesGiveNothing) {
  const std::vector<BYTE> png = PngOf({0x80FF0000, 0xFF00FF00}, 2, 1);
  std::unique_ptr<TArgbBitmap> bitmap = ArgbBitmapFromPng(png);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Row(0)[0], 0x80FF0000u);
  EXPECT_EQ(bitmap->Row(0)[1], 0xFF00FF00u);
  // Twenty bytes take away the 12-byte end chunk and the tail of the chunk before it.
  EXPECT_EQ(ArgbBitmapFromPng(std::span(png.data(), png.size() - 20)), nullptr);
  // The bare signature passes the first check, so the refusal has to come from reading the header.
  EXPECT_EQ(ArgbBitmapFromPng(std::span(png.data(), 8)), nullptr);
  std::vector<BYTE> garbage(png.size(), 0x5A);
  EXPECT_EQ(ArgbBitmapFromPng(garbage), nullptr);
}

TEST(ArgbDecodingTest, DibsBecomeOpaqueAndShortBitsAreRefused) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  // Each row is 2 * 3 = 6 bytes padded to 8, blue first. The bottom row is stored first, so the
  // top-left pixel is 7, 8, 9, or 0x090807.
  const std::vector<BYTE> rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  std::unique_ptr<TArgbBitmap> bitmap = ArgbBitmapFromDib(&info, rows);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Row(0)[0], 0xFF090807u);
  EXPECT_EQ(bitmap->Row(1)[1], 0xFF060504u);
  EXPECT_EQ(ArgbBitmapFromDib(&info, std::span(rows.data(), rows.size() - 1)), nullptr);
}

TEST(ArgbDrawingTest, BlendsThroughAlphaAndScalesAndKeepsToTheClipping) {
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(2, 2);
  // Rows lie one after another without padding, so four pixels from row 0 fill the whole 2 by 2
  // picture.
  std::fill_n(bitmap->Row(0), 4, 0x800000FF);
  DibCanvas canvas(6, 6);
  IntersectClipRect(canvas.dc(), 0, 0, 3, 6);
  ASSERT_TRUE(
      DrawArgbBitmap(canvas.dc(), *bitmap, PlacementInRect(1, 1, 4, 4, RECT{0, 0, 2, 2}), std::nullopt));
  // Blue at alpha 128 over white leaves red and green at 127, or 0x7F, and blue at 255.
  EXPECT_EQ(canvas.At(1, 1), 0x7F7FFFu);
  EXPECT_EQ(canvas.At(2, 4), 0x7F7FFFu);
  EXPECT_EQ(canvas.At(3, 1), 0xFFFFFFu) << "outside the clipping";
  EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
  // The placement covers rows 1 to 4, so row 5 is just below it.
  EXPECT_EQ(canvas.At(1, 5), 0xFFFFFFu);
  SelectClipRgn(canvas.dc(), 0);
  ASSERT_TRUE(DrawArgbBitmap(canvas.dc(), *bitmap, PlacementInRect(4, 4, 2, 2, RECT{0, 0, 2, 2}),
                             TColorScales{1, 1, 1, 2}));
  EXPECT_EQ(canvas.At(5, 5), 0x0000FFu) << "alpha scaled to opaque";
}

}  // namespace
