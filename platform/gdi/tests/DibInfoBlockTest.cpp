/*
 * Checks that a DIB's header and the colour table or masks after it are accepted only when they
 * fit in the bytes handed over, and that the sizes worked out from them are right. A small builder
 * lays out little-endian header bytes, and a table of cases runs each block through
 * DibInfoBlock::Read before its sizes are asked for.
 */
#include "platform/gdi/bitmaps/DibInfoBlock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ByteOrder.h"

namespace {

// A header of `bitCount` bits, 3 x 2 pixels, `colors` table entries (and
// 12 mask bytes with BI_BITFIELDS), followed by `extra` bytes.
std::vector<BYTE> Header(WORD bitCount, DWORD compression, DWORD colors, std::size_t extra) {
  std::vector<BYTE> bytes(40 + extra, 0);
  le::Put32(&bytes[0], 40);
  le::Put32(&bytes[4], 3);
  le::Put32(&bytes[8], 2);
  le::Put16(&bytes[12], 1);
  le::Put16(&bytes[14], bitCount);
  le::Put32(&bytes[16], compression);
  le::Put32(&bytes[32], colors);
  return bytes;
}

struct Case {
  const char* name;
  std::vector<BYTE> bytes;
  bool read;
  std::size_t infoSize;
  std::size_t imageSize;
};

TEST(DibInfoBlock, ChecksHeaderAndTableAgainstTheBlock) {
  // Rows are padded to four bytes: three 24-bit pixels take 9 bytes, padded to 12, and two rows
  // make 24. A colour count of 0 means the full table, so 4 bits give 40 + 16 * 4 = 104.
  const Case cases[] = {
      {"8 bits, 2 colours", Header(8, BI_RGB, 2, 8), true, 48, 8},
      {"4 bits, full table", Header(4, BI_RGB, 0, 64), true, 104, 8},
      {"24 bits, no table", Header(24, BI_RGB, 0, 0), true, 40, 24},
      {"16-bit masks", Header(16, BI_BITFIELDS, 0, 12), true, 52, 16},
      {"table cut short", Header(8, BI_RGB, 2, 7), false, 0, 0},
      {"full table cut short", Header(8, BI_RGB, 0, 1000), false, 0, 0},
      {"more colours than bits allow", Header(1, BI_RGB, 3, 12), false, 0, 0},
      {"masks cut short", Header(32, BI_BITFIELDS, 0, 8), false, 0, 0},
      {"compressed", Header(8, BI_RLE8, 2, 8), false, 0, 0},
      {"odd bit count", Header(7, BI_RGB, 0, 1024), false, 0, 0},
      {"header cut short", std::vector<BYTE>(39, 0), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibInfoBlock block;
    EXPECT_EQ(block.Read(c.bytes.data(), c.bytes.size(), DIB_RGB_COLORS), c.read);
    // Sizes are compared only after a successful Read.
    if (!c.read) continue;
    EXPECT_EQ(block.InfoSize(), c.infoSize);
    EXPECT_EQ(block.ImageSize(), c.imageSize);
    EXPECT_EQ(block.Info()->bmiHeader.biWidth, 3);
  }
  std::vector<BYTE> header = Header(24, BI_RGB, 0, 0);
  le::Put32(&header[0], 2000);  // a header larger than the block
  DibInfoBlock block;
  EXPECT_FALSE(block.Read(header.data(), header.size(), DIB_RGB_COLORS));
  EXPECT_FALSE(block.Read(nullptr, 40, DIB_RGB_COLORS));
}

}  // namespace
