/*
 * Converts between GDI bitmaps and packed DIBs, which are global memory blocks holding a header,
 * an optional colour table and the pixel rows. The fixture holds one memory DC with the bitmap
 * under test selected into it, so tests can set and read pixels through that DC. Blocks and
 * palettes that come back from the conversions are freed by the test itself, while the selected
 * bitmap is left to TearDown.
 */
#include <gtest/gtest.h>

#include "graphics/device/DeviceBitmaps.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/tests/FormatTestFiles.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {

class DeviceBitmapsTest : public testing::Test {
 protected:
  // GDI does not delete a bitmap that is still selected into a DC, so the old object goes back
  // first. The DC must outlive that step and is deleted last.
  void TearDown() override {
    if (bitmap_ != 0) {
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
    }
    DeleteDC(dc_);
  }
  // Hands the bitmap over to TearDown. Call it once per test: a second call would overwrite the
  // only record of the first bitmap and of the DC's original object.
  void Select(HBITMAP bitmap) {
    bitmap_ = bitmap;
    old_ = SelectObject(dc_, bitmap_);
  }
  HDC dc_ = CreateCompatibleDC(0);
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

TEST_F(DeviceBitmapsTest, DeviceBitmapBecomesA24BitDib) {
  Select(CreateBitmap(3, 2, 1, 32, nullptr));
  SetPixel(dc_, 0, 0, RGB(10, 20, 30));
  SetPixel(dc_, 2, 1, RGB(200, 100, 50));
  const HGLOBAL block = BitmapToDIB(dc_, bitmap_, 0);
  const std::vector<BYTE> dib = BlockBytes(block);
  // A row of 3 pixels takes 9 bytes and is padded to a multiple of 4, which makes 12.
  ASSERT_EQ(dib.size(), 40u + 12 * 2);
  EXPECT_EQ(le::Get32(&dib[0]), 40u);
  EXPECT_EQ(le::Get32(&dib[4]), 3u);
  EXPECT_EQ(le::Get32(&dib[8]), 2u);
  EXPECT_EQ(le::Get16(&dib[14]), 24);
  EXPECT_EQ(le::Get32(&dib[20]), 24u);  // biSizeImage: the pixel bytes
  // The bottom row comes first; pixels are blue, green, red.
  EXPECT_EQ(std::vector<BYTE>(dib.begin() + 40 + 6, dib.begin() + 40 + 9), (std::vector<BYTE>{50, 100, 200}));
  // Offset 52 is 40 + 12, the second stored row, which is the top row of the picture.
  EXPECT_EQ(std::vector<BYTE>(dib.begin() + 52, dib.begin() + 55), (std::vector<BYTE>{30, 20, 10}));
  GlobalFree(block);
}

TEST_F(DeviceBitmapsTest, PalettisedSectionKeepsItsIndicesAndColours) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header = {.biSize = 40, .biWidth = 2, .biHeight = 2, .biPlanes = 1, .biBitCount = 8};
  info.colors[5] = RGBQUAD{1, 2, 3, 0};
  BYTE* bits = nullptr;
  Select(CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                          reinterpret_cast<void**>(&bits), 0, 0));
  ASSERT_NE(bits, nullptr);
  // A positive biHeight stores the bottom row first, so this is the second pixel of the bottom
  // row.
  bits[1] = 5;
  const HGLOBAL block = BitmapToDIB(dc_, bitmap_, 0);
  const std::vector<BYTE> dib = BlockBytes(block);
  // Two one-byte pixels are padded to a 4-byte row, and the full table of 256 entries takes 1024
  // bytes.
  ASSERT_EQ(dib.size(), 40u + 1024 + 4 * 2);
  EXPECT_EQ(le::Get16(&dib[14]), 8);
  // Colour entry 5 starts 5 x 4 = 20 bytes into the table.
  EXPECT_EQ(std::vector<BYTE>(dib.begin() + 40 + 20, dib.begin() + 40 + 23), (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(dib[40 + 1024 + 1], 5);
  GlobalFree(block);
}

TEST_F(DeviceBitmapsTest, UnknownBitmapGivesNothing) {
  // 12345 stands for a handle that names no bitmap.
  EXPECT_EQ(BitmapToDIB(dc_, 12345, 0), 0u);
  TTestFolder folder;
  EXPECT_FALSE(SaveBitmapToFile(dc_, folder.Path("never.bmp").c_str(), 12345, 0));
}

TEST_F(DeviceBitmapsTest, BitmapIsSavedAsABmpFile) {
  Select(CreateBitmap(4, 4, 1, 32, nullptr));
  SetPixel(dc_, 1, 1, RGB(9, 8, 7));
  TTestFolder folder;
  const std::string path = folder.Path("screen.bmp");
  ASSERT_TRUE(SaveBitmapToFile(dc_, path.c_str(), bitmap_, 0));
  const HGLOBAL saved = BitmapToDIB(dc_, bitmap_, 0);
  const HGLOBAL loaded = LoadDIBFile(path.c_str());
  // Loading the file must give the same bytes as converting the bitmap directly.
  EXPECT_EQ(BlockBytes(loaded), BlockBytes(saved));
  GlobalFree(saved);
  GlobalFree(loaded);
}

TEST_F(DeviceBitmapsTest, TrueColourDibBecomesAScreenBitmap) {
  const std::vector<BYTE> dib = BuildPackedDib({.Width = 3, .Height = 2, .BitCount = 24});
  const HGLOBAL block = ToBlock(dib);
  // Starts at a nonzero value so the test can see that a true-colour DIB sets it to 0.
  HPALETTE palette = 99;
  Select(BitmapFromDIB(block, palette));
  EXPECT_EQ(palette, 0u);
  BITMAP bitmap;
  ASSERT_NE(GetObject(bitmap_, sizeof bitmap, &bitmap), 0);
  EXPECT_EQ(bitmap.bmWidth, 3);
  EXPECT_EQ(bitmap.bmHeight, 2);
  // Bytes 1, 8, 15 of the bottom row are its first pixel's blue, green, red.
  EXPECT_EQ(GetPixel(dc_, 0, 1), RGB(15, 8, 1));
  const HGLOBAL backBlock = BitmapToDIB(dc_, bitmap_, 0);
  const std::vector<BYTE> back = BlockBytes(backBlock);
  GlobalFree(backBlock);
  for (std::size_t row : {0, 1}) {
    // Takes the 9 pixel bytes of a row and leaves out the 3 padding bytes, which need not match.
    const auto pixels = [row](const std::vector<BYTE>& bytes) {
      return std::vector<BYTE>(bytes.begin() + 40 + 12 * row, bytes.begin() + 40 + 12 * row + 9);
    };
    EXPECT_EQ(pixels(back), pixels(dib));
  }
  GlobalFree(block);
}

TEST_F(DeviceBitmapsTest, PalettisedDibBringsItsPalette) {
  const HGLOBAL block = ToBlock(BuildPackedDib({.Width = 4, .Height = 3}));
  HPALETTE palette = 0;
  Select(BitmapFromDIB(block, palette));
  ASSERT_NE(bitmap_, 0u);
  ASSERT_NE(palette, 0u);
  PALETTEENTRY entry;
  ASSERT_EQ(GetPaletteEntries(palette, 5, 1, &entry), 1u);
  EXPECT_EQ(entry.peRed, 15);  // entry i is (blue i, green 2i, red 3i)
  EXPECT_EQ(entry.peBlue, 5);
  // Pixel byte 0 of the bottom row is index 1.
  EXPECT_EQ(GetPixel(dc_, 0, 2), RGB(3, 2, 1));
  // The palette comes back as a handle of its own, so it is deleted here and not by TearDown.
  DeleteObject(palette);
  GlobalFree(block);
}

TEST_F(DeviceBitmapsTest, UnsoundDibMakesNoBitmap) {
  std::vector<BYTE> dib = BuildPackedDib({.Width = 4, .Height = 3});
  // One missing byte leaves the last row incomplete, which is enough to refuse the block.
  dib.pop_back();
  const HGLOBAL block = ToBlock(dib);
  HPALETTE palette = 99;
  EXPECT_EQ(BitmapFromDIB(block, palette), 0u);
  EXPECT_EQ(palette, 0u);
  EXPECT_EQ(BitmapFromDIB(0, palette), 0u);
  GlobalFree(block);
}

}  // namespace
