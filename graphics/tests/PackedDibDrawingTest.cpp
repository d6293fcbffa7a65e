/*
 * Draws packed DIBs into small in-memory screens and reads single pixels back to see where each
 * picture landed. The fixture gives every test a fresh 4 by 3 screen filled with kScreenGround, so
 * a pixel of that colour counts as not drawn. Sound pictures check position, stretching, the
 * source rectangle and the aspect ratio. Damaged blocks go through the same procedures, which must
 * answer false and leave the block unlocked and the screen as it was.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/device/PackedDibDrawing.h"
#include "graphics/tests/DrawTestPictures.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/ByteOrder.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {

constexpr COLORREF kScreenGround = RGB(9, 9, 9);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A 1-bit packed DIB of one row of eight pixels: black and white entries.
std::vector<BYTE> OneBitRow(BYTE Bits) {
  // Header, two table entries of 4 bytes, and one row: eight 1-bit pixels fill one byte, padded to
  // four.
  std::vector<BYTE> dib(40 + 8 + 4);
  BITMAPINFOHEADER header;
  header.biSize = 40;
  header.biWidth = 8;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 1;
  WriteBitmapInfoHeader(dib.data(), header);
  // Only blue, green and red are set; the fourth byte of an entry is reserved and stays 0, as does
  // all of entry 0, the black one.
  std::memset(&dib[44], 255, 3);  // entry 1 white
  dib[48] = Bits;
  return dib;
}

class PackedDibDrawing : public testing::Test {
 protected:
  TSectionDC screen_{4, 3, kScreenGround};
};

}  // namespace

TEST_F(PackedDibDrawing, PutDIBitDrawsAtItsOwnSizeForZeroWidthAndHeight) {
  auto picture = Indexed({"12", "34"});
  PutDIBit(screen_.Dc(), 1, 1, 0, 0, picture->Handle);
  EXPECT_EQ(screen_.At(0, 0), kScreenGround);
  EXPECT_EQ(screen_.At(1, 1), EntryColor(1));
  EXPECT_EQ(screen_.At(2, 2), EntryColor(4));
  EXPECT_EQ(screen_.At(3, 2), kScreenGround);
  PutDIBitStr(screen_.Dc(), 0, 0, 4, 1, picture->Handle);
  EXPECT_EQ(screen_.At(0, 0), EntryColor(1));
  EXPECT_EQ(screen_.At(3, 0), EntryColor(2));
}

TEST_F(PackedDibDrawing, DrawDibProceduresStretchWholeDibsAndRectangles) {
  auto picture = Indexed({"12", "34"});
  EXPECT_TRUE(PutDIB(screen_.Dc(), 2, 0, picture->Handle, 0));
  EXPECT_EQ(screen_.At(3, 1), EntryColor(4));
  EXPECT_TRUE(PutDIBStr(screen_.Dc(), 0, 0, 4, 3, picture->Handle, 0));
  EXPECT_EQ(screen_.At(0, 0), EntryColor(1));
  EXPECT_EQ(screen_.At(3, 2), EntryColor(4));
  // 0 for the source width and height: the whole DIB.
  TSectionDC other(2, 2, kScreenGround);
  EXPECT_TRUE(AdvPutDIBStr(other.Dc(), 0, 0, 2, 2, picture->Handle, 0, 0, 0, 0, 0));
  EXPECT_EQ(other.At(1, 0), EntryColor(2));
  // The source rectangle counts from the bottom row.
  AdvPutDIBit(other.Dc(), 0, 0, 2, 2, picture->Handle, 1, 0, 1, 1);
  // Column 1 of the bottom row "34" is 4; counted from the top it would be 2.
  EXPECT_EQ(other.At(0, 0), EntryColor(4));
  EXPECT_EQ(other.At(1, 1), EntryColor(4));
}

TEST_F(PackedDibDrawing, StretchDIBToRectKeepsTheAspectRatio) {
  TSectionDC screen(100, 100, kScreenGround);
  auto wide = Filled(200, 100, kRed);
  // 200 by 100 shrinks by half to 100 by 50 and is centred: (100 - 50) / 2 leaves 25 rows free
  // above and below, so rows 25 to 74 are red.
  StretchDIBToRect(screen.Dc(), 0, 0, 100, 100, wide->Handle, 0);
  EXPECT_EQ(screen.At(50, 24), kScreenGround);
  EXPECT_EQ(screen.At(50, 25), kRed);
  EXPECT_EQ(screen.At(0, 50), kRed);
  EXPECT_EQ(screen.At(99, 74), kRed);
  EXPECT_EQ(screen.At(50, 75), kScreenGround);

  TSectionDC tall(100, 100, kScreenGround);
  StretchDIBToRect(tall.Dc(), 0, 0, 100, 100, Filled(50, 100, kRed)->Handle, 0);
  EXPECT_EQ(tall.At(24, 50), kScreenGround);
  EXPECT_EQ(tall.At(25, 0), kRed);
  EXPECT_EQ(tall.At(74, 99), kRed);
  EXPECT_EQ(tall.At(75, 50), kScreenGround);
}

TEST_F(PackedDibDrawing, DrawsOtherDepths) {
  // The highest bit is the leftmost pixel, so it alone takes entry 1, white.
  const HGLOBAL oneBit = ToBlock(OneBitRow(0b10000000));
  PutDIBit(screen_.Dc(), 0, 0, 0, 0, oneBit);
  EXPECT_EQ(screen_.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(screen_.At(1, 0), 0u);
  GlobalFree(oneBit);
}

TEST_F(PackedDibDrawing, BlocksThatDoNotHoldTheirPictureDrawNothing) {
  std::vector<std::vector<BYTE>> bad;
  std::vector<BYTE> sound = BuildPackedDib({.Width = 4, .Height = 3, .BitCount = 24});
  bad.push_back(std::vector<BYTE>(sound.begin(), sound.end() - 1));  // one byte short
  std::vector<BYTE> longTable = BuildPackedDib({.BitCount = 8});
  le::Put32(&longTable[32], 300);  // a table of 300 entries pushes the rows out
  bad.push_back(longTable);
  bad.push_back(BuildPackedDib({.HeaderSize = 12}));
  bad.push_back(BuildPackedDib({.HeaderSize = 4000}));
  bad.push_back(BuildPackedDib({.BitCount = 7}));
  bad.push_back(BuildPackedDib({.Width = 0}));
  std::vector<BYTE> huge = sound;
  // 2^30 pixels of 24 bits are 6 * 2^32 bits, which is 0 in 32 bits: a row size computed that
  // narrowly would seem to fit.
  le::Put32(&huge[4], 0x40000000);
  bad.push_back(huge);
  bad.push_back(std::vector<BYTE>(10, 0xAB));
  std::vector<BYTE> garbage(200);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = BYTE(i * 97 + 13);
  bad.push_back(garbage);
  // A row of one pixel takes 4 bytes at 24 and at 32 bits, so the size still fits and only the
  // compression is wrong.
  std::vector<BYTE> fields = BuildPackedDib({.Width = 1, .Height = 1, .BitCount = 24});
  le::Put16(&fields[14], 32);
  le::Put32(&fields[16], BI_BITFIELDS);
  bad.push_back(fields);
  for (std::size_t k = 0; k < bad.size(); ++k) {
    SCOPED_TRACE(k);
    const HGLOBAL block = ToBlock(bad[k]);
    EXPECT_FALSE(PutDIB(screen_.Dc(), 0, 0, block, 0));
    EXPECT_FALSE(PutDIBStr(screen_.Dc(), 0, 0, 4, 3, block, 0));
    EXPECT_FALSE(AdvPutDIBStr(screen_.Dc(), 0, 0, 4, 3, block, 0, 0, 0, 0, 0));
    EXPECT_FALSE(PutDIBit(screen_.Dc(), 0, 0, 0, 0, block));
    EXPECT_FALSE(PutDIBitStr(screen_.Dc(), 0, 0, 4, 3, block));
    EXPECT_FALSE(AdvPutDIBit(screen_.Dc(), 0, 0, 4, 3, block, 0, 0, 4, 3));
    EXPECT_FALSE(StretchDIBToRect(screen_.Dc(), 0, 0, 4, 3, block, 0));
    // The low byte of GlobalFlags is the lock count, so a refusal that returned without unlocking
    // would show here.
    EXPECT_EQ(GlobalFlags(block) & 0xFF, 0u);  // unlocked again
    GlobalFree(block);
  }
  for (const HGLOBAL none : {HGLOBAL(0), HGLOBAL(12345)}) {
    EXPECT_FALSE(PutDIB(screen_.Dc(), 0, 0, none, 0));
    EXPECT_FALSE(PutDIBit(screen_.Dc(), 0, 0, 0, 0, none));
    EXPECT_FALSE(StretchDIBToRect(screen_.Dc(), 0, 0, 4, 3, none, 0));
  }
  // Looked at once after all the calls: a stray pixel shows that something drew, not which block.
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 4; ++x) EXPECT_EQ(screen_.At(x, y), kScreenGround);
}
