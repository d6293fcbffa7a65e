/*
 * Checks DIB sections, device bitmaps and the calls that copy or stretch pixels between them, by
 * drawing through a DC and comparing single bytes or pixels with values worked out by hand. Most
 * tests build an Info, create a section or a canvas, draw, and then look both at the raw memory
 * and at what the DC reads back, since the two must agree. Recurring concerns are row order (a
 * positive height puts the bottom row first in memory), rows padded to four bytes, and blue stored
 * before red. The refusal tests pass headers and sizes that must fail without a bitmap being made
 * or anything drawn.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "platform/base/ProcessorPath.h"
#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/gdi/bitmaps/DrawDib.h"
#include "platform/gdi/dc/SurfaceDC.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// A BITMAPINFO with room for a full 256-colour table.
struct Info {
  // The header and the table must stay next to each other in this order: get() hands out the whole
  // struct as a BITMAPINFO, whose colours are read straight after the header.
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];

  // A negative height makes a top-down picture, so memory row 0 is then the top row.
  Info(int width, int height, int bitCount) {
    header.biSize = kBitmapInfoHeaderSize;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitCount);
  }
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// Owns a memory DC and the DIB section selected into it. The bits pointer belongs to the bitmap
// and is valid only as long as this object lives.
struct Section {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = 0;
  BYTE* bits = nullptr;
  HGDIOBJ old = 0;

  explicit Section(Info& info) {
    bitmap = CreateDIBSection(dc, info.get(), DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), 0, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Section() {
    // The former bitmap goes back first, because a bitmap still selected into a DC cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

TEST(DibSection, EightBitDrawingWritesNearestIndexAndReadsCallerWrites) {
  Info info(4, 2, 8);
  info.header.biClrUsed = 3;
  info.colors[0] = {0, 0, 0, 0};
  info.colors[1] = {0, 0, 255, 0};  // red
  info.colors[2] = {255, 255, 255, 0};
  Section s(info);
  ASSERT_NE(s.bits, nullptr);
  // This colour is not in the table; the nearest of the three entries is red, so index 1 is what
  // has to be written.
  Fill(s.dc, RECT{0, 0, 2, 2}, RGB(250, 10, 10));
  // Bottom-up: picture row 0 is the second row in memory (stride 4).
  EXPECT_EQ(s.bits[4 + 0], 1);
  // Memory row 0 is the lower picture row, so this is pixel (1, 1), also inside the filled square.
  EXPECT_EQ(s.bits[0 + 1], 1);
  EXPECT_EQ(s.bits[4 + 2], 0) << "undrawn pixels keep their index";
  EXPECT_EQ(GetPixel(s.dc, 0, 0), RGB(255, 0, 0)) << "reads back the colour the index holds";
  // Index 2 is stored straight into picture pixel (3, 0) without a GDI call, so the next read has
  // to come from this same memory.
  s.bits[4 + 3] = 2;
  EXPECT_EQ(GetPixel(s.dc, 3, 0), RGB(255, 255, 255)) << "the caller's writes show";
  DIBSECTION ds;
  // The size passed decides what is filled in: a whole DIBSECTION here, and only the leading
  // BITMAP further down, for the same handle.
  ASSERT_EQ(GetObject(s.bitmap, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, s.bits);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 4);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
  // Two rows of 4 bytes each.
  EXPECT_EQ(ds.dsBmih.biSizeImage, 8u);
  BITMAP bm;
  ASSERT_EQ(GetObject(s.bitmap, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmHeight, 2);
}

TEST(DibSection, TwentyFourBitBottomUpRowOrder) {
  Info info(3, 2, 24);
  Section s(info);
  // Red is 1 and blue is 3, so a swap of the channels shows in the first and third byte of the
  // pixel.
  SetPixel(s.dc, 0, 0, RGB(1, 2, 3));
  SetPixel(s.dc, 2, 1, RGB(4, 5, 6));
  // Stride 12; picture row 0 is memory row 1; blue green red.
  EXPECT_EQ(s.bits[12 + 0], 3);
  EXPECT_EQ(s.bits[12 + 2], 1);
  // Pixel (2, 1) is in the bottom row, which is memory row 0, at 2 * 3 = 6 bytes: blue at 6, red
  // at 8.
  EXPECT_EQ(s.bits[6], 6);
  EXPECT_EQ(s.bits[8], 4);
}

TEST(DibSection, ThirtyTwoBitKeepsAlphaWhereNothingWasDrawn) {
  Info info(2, -1, 32);
  Section s(info);
  std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(s.bits);
  // The top byte 0x80 stands for alpha the caller stored; drawing one pixel must not disturb it in
  // the neighbour.
  pixels[0] = 0x80112233;
  pixels[1] = 0x80112233;
  SetPixel(s.dc, 1, 0, RGB(255, 0, 0));
  EXPECT_EQ(pixels[0], 0x80112233u);
  // Only the colour bits of the drawn pixel are compared; its top byte is left open.
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0xFF0000u);
}

// Rows set through SetDIBits change only those rows: what the caller wrote
// into the other rows stays.
TEST(DibSection, SetDIBitsLeavesTheCallerWritesInOtherRows) {
  // Two 24-bit pixels take 6 bytes, padded to a stride of 8, so the second row starts at byte 8.
  Info info(2, -2, 24);
  Section s(info);
  s.bits[8 + 3] = 0x44;  // second row's second pixel, blue
  Info rowInfo(2, -1, 24);
  const BYTE row[8] = {1, 2, 3, 4, 5, 6, 0, 0};
  ASSERT_EQ(SetDIBits(s.dc, s.bitmap, 0, 1, row, rowInfo.get(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(s.bits[0], 1);
  EXPECT_EQ(s.bits[5], 6);
  EXPECT_EQ(s.bits[8 + 3], 0x44);
  EXPECT_EQ(GetPixel(s.dc, 1, 1), RGB(0, 0, 0x44));
}

// 24-bit rows are decoded eight to thirty-two pixels at a time where the
// processor can: on every processor path, every width and start gives what
// each pixel's bytes say, and nothing past the row is read or written.
TEST(DibSection, TwentyFourBitRowsDecodeAtEveryWidthAndStart) {
  // Exactly 80 pixels with no spare bytes, so a decoder that reads beyond the last pixel leaves
  // the vector's elements.
  std::vector<BYTE> row(3 * 80);
  // An odd factor gives 240 different byte values here, so a shifted, repeated or swapped byte
  // cannot pass by chance.
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = BYTE(i * 29 + 7);
  DibLayout layout;
  layout.width = 80;
  layout.height = 1;
  layout.bitCount = 24;
  for (const ProcessorPath::TPath path : ProcessorPath::Available()) {
    // The cap is scoped to one pass of the loop, so each path is tried on its own.
    const ProcessorPath::TScopedCap cap(path);
    // Starts 0 to 3 lie at byte offsets 0, 3, 6 and 9, which covers every position within a
    // four-byte word.
    for (int x = 0; x < 4; ++x)
      for (int count = 0; x + count <= 80; ++count) {
        // One element more than asked for holds a marker, which shows whether the decoder writes
        // past the requested count. With a count of 0 the marker is all there is.
        std::vector<std::uint32_t> out(std::size_t(count) + 1, 0xDEADBEEF);
        DecodeDibRow(layout, row.data(), x, count, out.data());
        for (int i = 0; i < count; ++i) {
          const BYTE* p = &row[3 * std::size_t(x + i)];
          // The decoded pixel has blue in its lowest byte and a zero top byte, whatever the path.
          ASSERT_EQ(out[std::size_t(i)], std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0])
              << ProcessorPath::NameOf(path) << " " << x << " " << count << " " << i;
        }
        ASSERT_EQ(out[std::size_t(count)], 0xDEADBEEF)
            << ProcessorPath::NameOf(path) << " " << x << " " << count;
      }
  }
}

TEST(DibSection, OneBitSection) {
  Info info(10, -1, 1);
  info.colors[0] = {0, 0, 0, 0};
  info.colors[1] = {255, 255, 255, 0};
  Section s(info);
  Fill(s.dc, RECT{0, 0, 10, 1}, RGB(255, 255, 255));
  // The dark grey is nearest to black, so pixels 1 to 8 go back to index 0 and only pixels 0 and 9
  // stay white.
  Fill(s.dc, RECT{1, 0, 9, 1}, RGB(20, 20, 20));
  // The leftmost pixel is the highest bit: pixel 0 gives 0x80 in the first byte, and pixel 9 is
  // the second bit of the next byte, 0x40. The six padding bits stay zero.
  EXPECT_EQ(s.bits[0], 0x80);
  EXPECT_EQ(s.bits[1], 0x40);
}

TEST(DibSection, BitfieldFormats) {
  Info info(2, -1, 16);
  info.header.biCompression = BI_BITFIELDS;
  const DWORD masks565[3] = {0xF800, 0x07E0, 0x001F};
  // With BI_BITFIELDS the red, green and blue masks sit where the colour table would otherwise
  // begin.
  std::memcpy(info.colors, masks565, sizeof masks565);
  Section s(info);
  SetPixel(s.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(s.dc, 1, 0, RGB(0, 255, 0));
  // The 16-bit pixel is put together low byte first. Full red fills the five bits of its mask,
  // 0xF800.
  EXPECT_EQ(s.bits[0] | (s.bits[1] << 8), 0xF800);
  EXPECT_EQ(s.bits[2] | (s.bits[3] << 8), 0x07E0);
  // Five set bits must widen to 255 on the way back, not to 248 as a plain shift would give.
  EXPECT_EQ(GetPixel(s.dc, 0, 0), RGB(255, 0, 0));

  Info blueFirst(1, -1, 32);
  blueFirst.header.biCompression = BI_BITFIELDS;
  // Here red has the lowest byte, the reverse of the usual 32-bit order, so code that ignores the
  // masks would swap 0x11 and 0x33.
  const DWORD masks[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};
  std::memcpy(blueFirst.colors, masks, sizeof masks);
  Section t(blueFirst);
  SetPixel(t.dc, 0, 0, RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(t.bits[0], 0x11) << "red in the lowest byte, as the masks say";
  EXPECT_EQ(t.bits[2], 0x33);
  EXPECT_EQ(GetPixel(t.dc, 0, 0), RGB(0x11, 0x22, 0x33));
}

// The pixels a DIB section hands out are the whole image, start cleared, sit
// where malloc would have aligned them, and go with the handle: once it is
// deleted every call taking it refuses it.
TEST(DibSection, PixelsAreWholeClearedAlignedAndGoWithTheHandle) {
  struct Case {
    int width, height, bitCount;
  };
  // The shapes include padded rows: 7 pixels at 24 bits are 21 bytes, padded to 24, and three rows
  // make 72. The last one is top-down, so its size must come from the height without its sign.
  for (const Case c : {Case{1, 1, 1}, Case{3, 5, 8}, Case{7, 3, 24}, Case{64, 64, 32}, Case{33, -9, 32}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bitCount);
    Info info(c.width, c.height, c.bitCount);
    BYTE* bits = nullptr;
    const HBITMAP bitmap =
        CreateDIBSection(0, info.get(), DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), 0, 0);
    ASSERT_NE(bitmap, 0u);
    ASSERT_NE(bits, nullptr);
    // The caller may cast the pointer to a wider type, as the 32-bit test here does, so byte
    // alignment is not enough.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bits) % alignof(std::max_align_t), 0u);
    DIBSECTION section;
    ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), int(sizeof section));
    EXPECT_EQ(section.dsBm.bmBits, bits);
    // The length is taken from the section's own header, so the comparison covers every row with
    // its padding.
    const std::vector<BYTE> cleared(section.dsBmih.biSizeImage, 0);
    EXPECT_EQ(std::memcmp(bits, cleared.data(), cleared.size()), 0);
    // Filling the whole image shows that all of it is writable, up to the last byte.
    std::memset(bits, 0x5A, section.dsBmih.biSizeImage);
    // From here on the pixel pointer dangles; only the stale handle is used below.
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectW(bitmap, sizeof section, &section), 0);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_FALSE(DeleteObject(bitmap));
    DibCanvas canvas(1, 1);
    const HDC memory = CreateCompatibleDC(canvas.dc());
    EXPECT_EQ(SelectObject(memory, bitmap), 0u);
    DeleteDC(memory);
  }
}

TEST(DibSection, RefusesWhatItCannotHold) {
  Info zero(0, 5, 24);
  Info odd(4, 4, 7);
  // At 24 bits and four rows this is only about 1.2 million bytes, so the width itself is refused
  // and not the memory it needs.
  Info huge(100000, 4, 24);
  // Starts as a non-null value, so that finding nullptr after the first refusal proves the call
  // cleared it.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(0, zero.get(), DIB_RGB_COLORS, &bits, 0, 0), 0u);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(CreateDIBSection(0, odd.get(), DIB_RGB_COLORS, &bits, 0, 0), 0u);
  EXPECT_EQ(CreateDIBSection(0, huge.get(), DIB_RGB_COLORS, &bits, 0, 0), 0u);
  EXPECT_EQ(CreateDIBSection(0, nullptr, DIB_RGB_COLORS, &bits, 0, 0), 0u);
  // 20000 * 20000 * 4 is 1,600,000,000 bytes, above the 1,073,741,824 of a gigabyte.
  Info tooMany(20000, 20000, 32);
  EXPECT_EQ(CreateDIBSection(0, tooMany.get(), DIB_RGB_COLORS, &bits, 0, 0), 0u) << "more than a gigabyte";
  DibCanvas screen(1, 1);
  // At four bytes a pixel this would be 3,600,000,000 bytes, too large for a signed 32-bit size.
  EXPECT_EQ(CreateCompatibleBitmap(screen.dc(), 30000, 30000), 0u);
  // A single row of 160,000 bytes: the width alone is too much.
  EXPECT_EQ(CreateBitmap(40000, 1, 1, 32, nullptr), 0u);
}

TEST(DeviceBitmaps, GetDIBitsToFourBitsUsesTheSixteenColours) {
  DibCanvas canvas(2, 1);
  SetPixel(canvas.dc(), 0, 0, RGB(255, 0, 0));
  Info out(2, 1, 4);
  BYTE bits[4] = {};
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 1, bits, out.get(), DIB_RGB_COLORS), 1);
  // Two pixels share a byte, the left one in the high half. The second pixel was never drawn and
  // has the canvas's white.
  EXPECT_EQ(bits[0], 0x9F) << "red is colour 9, white colour 15";
  // The call also fills in the caller's colour table, so the indices can be looked up there.
  EXPECT_EQ(out.colors[9].rgbRed, 255);
  EXPECT_EQ(out.colors[7].rgbGreen, 192);
}

TEST(DeviceBitmaps, CreateDIBitmapAndGetDIBitsRoundTrip) {
  Info info(3, 2, 24);
  // Each row is 9 bytes of pixels and 3 of padding. The padding is zero because the round trip
  // compares whole rows, padding included.
  const BYTE source[2][12] = {{10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0},
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}};
  DibCanvas screen(1, 1);
  const HBITMAP bitmap = CreateDIBitmap(0, &info.header, CBM_INIT, source, info.get(), DIB_RGB_COLORS);
  EXPECT_EQ(bitmap, 0u) << "no DC";
  const HBITMAP ddb = CreateDIBitmap(screen.dc(), &info.header, CBM_INIT, source, info.get(), DIB_RGB_COLORS);
  ASSERT_NE(ddb, 0u);
  BITMAP bm;
  GetObject(ddb, sizeof bm, &bm);
  // The bitmap takes the screen's 32 bits, not the 24 of the source, and gives out no pointer to
  // its pixels.
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmBits, nullptr);
  // A header with bit count 0 and no pixel buffer asks only for the bitmap's dimensions, which
  // come back in this header.
  Info query(0, 0, 0);
  EXPECT_EQ(GetDIBits(screen.dc(), ddb, 0, 2, nullptr, query.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(query.header.biWidth, 3);
  EXPECT_EQ(query.header.biHeight, 2);
  Info out(3, 2, 24);
  BYTE back[2][12] = {};
  EXPECT_EQ(GetDIBits(screen.dc(), ddb, 0, 2, back, out.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(std::memcmp(back, source, sizeof back), 0);
  const HDC memory = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(memory, ddb);
  // The second source row starts with the bytes 1, 2, 3 as blue, green, red, which makes red 3 and
  // blue 1.
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(3, 2, 1)) << "the last row in memory is the top";
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(ddb);
}

TEST(DeviceBitmaps, GetDIBitsToEightBitsFillsTheColourTable) {
  DibCanvas canvas(2, 1);
  SetPixel(canvas.dc(), 0, 0, RGB(255, 0, 0));
  Info out(2, 1, 8);
  BYTE bits[4] = {};
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 1, bits, out.get(), DIB_RGB_COLORS), 1);
  // The test goes through the returned index, since it does not matter which entry a colour gets
  // as long as the table and the pixels agree.
  const RGBQUAD red = out.colors[bits[0]];
  const RGBQUAD white = out.colors[bits[1]];
  EXPECT_EQ(red.rgbRed, 255);
  EXPECT_EQ(red.rgbGreen, 0);
  EXPECT_EQ(white.rgbBlue, 255);
}

// A 2x2 bottom-up 24-bit DIB: memory row 0 (the bottom) blue, red; row 1
// (the top) green, white.
std::vector<BYTE> TwoByTwo() { return {255, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0}; }

TEST(StretchDIBits, DrawsBottomUpPicturesUpright) {
  Info info(2, 2, 24);
  const std::vector<BYTE> bits = TwoByTwo();
  DibCanvas canvas(4, 4);
  // The result is the number of scan lines, here both.
  EXPECT_EQ(
      StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits.data(), info.get(), DIB_RGB_COLORS, SRCCOPY),
      2);
  // The top-left pixel is green, the first pixel of memory row 1; a picture drawn upside down
  // would show blue here.
  EXPECT_EQ(canvas.At(0, 0), 0x00FF00u);
  EXPECT_EQ(canvas.At(1, 0), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(0, 1), 0x0000FFu);
  EXPECT_EQ(canvas.At(1, 1), 0xFF0000u);
}

TEST(StretchDIBits, StretchesAndMirrors) {
  Info info(2, 2, 24);
  const std::vector<BYTE> bits = TwoByTwo();
  DibCanvas canvas(4, 4, RGB(0, 0, 0));
  SetStretchBltMode(canvas.dc(), COLORONCOLOR);
  StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 2, 2, bits.data(), info.get(), DIB_RGB_COLORS, SRCCOPY);
  // Each source pixel covers a 2 x 2 block, so (1, 1) is still the top-left green, (2, 0) is white
  // and (3, 3) the bottom-right red.
  EXPECT_EQ(canvas.At(1, 1), 0x00FF00u);
  EXPECT_EQ(canvas.At(3, 3), 0xFF0000u);
  EXPECT_EQ(canvas.At(2, 0), 0xFFFFFFu);
  // Starting at 2 with width -2 fills columns 1 and 0: the picture's left column lands in 1 and
  // its right column in 0.
  StretchDIBits(canvas.dc(), 2, 0, -2, 2, 0, 0, 2, 2, bits.data(), info.get(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu) << "a negative width mirrors";
  EXPECT_EQ(canvas.At(1, 0), 0x00FF00u);
  // One source pixel: the picture's bottom-left (DIB coordinates start at the bottom).
  StretchDIBits(canvas.dc(), 0, 0, 1, 1, 0, 0, 1, 1, bits.data(), info.get(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
}

// One stretch mode with the colours it must give: first for the target pixel covering white and
// black, second for the one covering two whites.
struct ShrinkCase {
  const char* name;
  int mode;
  std::uint32_t first;
  std::uint32_t second;
  // Lets GoogleTest print the case by its name when it fails.
  friend void PrintTo(const ShrinkCase& c, std::ostream* out) { *out << c.name; }
};

class StretchModes : public testing::TestWithParam<ShrinkCase> {};

// Four source pixels, white black white white, shrunk onto two.
TEST_P(StretchModes, CombineWhatFallsTogether) {
  const ShrinkCase& c = GetParam();
  DibCanvas source(4, 1);
  source.Bits()[1] = 0x000000;
  // An odd starting colour, unlike any expected result, so a pixel left undrawn is noticed.
  DibCanvas target(2, 1, RGB(1, 2, 3));
  SetStretchBltMode(target.dc(), c.mode);
  StretchBlt(target.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(target.At(0, 0), c.first);
  EXPECT_EQ(target.At(1, 0), c.second);
}

// For white 0xFF and black 0x00, BLACKONWHITE combines with AND and gives black, WHITEONBLACK with
// OR and gives white, COLORONCOLOR keeps the first pixel, and HALFTONE averages 127.5 up to 0x80.
INSTANTIATE_TEST_SUITE_P(Modes, StretchModes,
                         testing::Values(ShrinkCase{"BlackOnWhite", BLACKONWHITE, 0x000000, 0xFFFFFF},
                                         ShrinkCase{"WhiteOnBlack", WHITEONBLACK, 0xFFFFFF, 0xFFFFFF},
                                         ShrinkCase{"ColorOnColor", COLORONCOLOR, 0xFFFFFF, 0xFFFFFF},
                                         ShrinkCase{"Halftone", HALFTONE, 0x808080, 0xFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StretchDIBits, SourceLeftOfThePictureDrawsNothingThere) {
  Info info(2, 2, 24);
  const std::vector<BYTE> bits = TwoByTwo();
  DibCanvas canvas(3, 2, RGB(9, 9, 9));
  // The source starts one column left of the picture, so target column 0 has nothing to show and
  // columns 1 and 2 get picture columns 0 and 1.
  StretchDIBits(canvas.dc(), 0, 0, 3, 2, -1, 0, 3, 2, bits.data(), info.get(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(canvas.At(0, 0), 0x090909u);
  EXPECT_EQ(canvas.At(1, 0), 0x00FF00u);
  EXPECT_EQ(canvas.At(2, 1), 0xFF0000u);
}

// A top-down 24-bit picture whose pixels all differ.
struct NumberedPicture {
  Info info;
  std::vector<BYTE> bits;

  NumberedPicture(int width, int height) : info(width, -height, 24) {
    // Rows are placed by the padded stride, so widths that are not a multiple of four pixels work
    // as well.
    const std::size_t stride = DibStride(width, 24);
    bits.resize(stride * std::size_t(height));
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        const std::uint32_t p = At(i, j);
        BYTE* b = bits.data() + stride * std::size_t(j) + 3 * std::size_t(i);
        b[0] = BYTE(p);
        b[1] = BYTE(p >> 8);
        b[2] = BYTE(p >> 16);
      }
  }
  // The column is in the blue byte and the row in the green one, so a wrong pixel tells where it
  // came from. Values stay distinct up to 256 columns and rows, and the red byte 0x10 keeps them
  // apart from the test's background.
  static std::uint32_t At(int i, int j) { return std::uint32_t(0x100000 + (j << 8) + i); }
};

// Each drawn pixel (x + u, y + v) shows picture pixel (sourceX + u *
// sourceWidth div width, sourceY + v * sourceHeight div height); nothing is
// drawn where that lies beside the picture, nor in a hole cut from the clip.
TEST(StretchDIBits, EveryPixelShowsTheNearestPicturePixel) {
  struct Case {
    int sourceX, sourceY, sourceWidth, sourceHeight;
    int x, y, width, height;
    bool hole;
  };
  // The cases enlarge, shrink, start off the canvas or reach beside the picture. For a source of
  // -2 with width 10 drawn 15 wide, columns 0 to 2 map to -2, -2 and -1 and stay background;
  // column 3 maps to 0.
  const Case cases[] = {
      {0, 0, 20, 12, 0, 0, 26, 15, false}, {0, 0, 20, 12, 3, 1, 29, 17, true},
      {2, 1, 7, 5, 1, 2, 9, 8, false},     {0, 0, 20, 12, -3, -2, 33, 30, true},
      {5, 3, 1, 1, 4, 4, 5, 3, false},     {0, 0, 20, 12, 0, 0, 1, 1, false},
      {0, 0, 20, 12, 2, 2, 13, 7, true},   {3, 2, 11, 9, 6, 0, 7, 4, false},
      {-2, 0, 10, 6, 0, 0, 15, 9, true},   {15, 0, 9, 12, 1, 1, 18, 14, false},
      {0, 8, 20, 8, 0, 0, 21, 22, true},   {1, 1, 3, 3, 0, 0, 34, 27, false},
  };
  NumberedPicture picture(20, 12);
  constexpr int kWidth = 36, kHeight = 28;
  constexpr std::uint32_t kBackground = 0x090909;
  const RECT hole{5, 4, 9, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.sourceX << "," << c.sourceY << " " << c.sourceWidth
                                    << "x" << c.sourceHeight << " to " << c.x << "," << c.y << " " << c.width
                                    << "x" << c.height << (c.hole ? " with a hole" : ""));
    // A new canvas for each case, so neither pixels nor a clip hole carry over to the next.
    DibCanvas canvas(kWidth, kHeight, RGB(9, 9, 9));
    SetStretchBltMode(canvas.dc(), COLORONCOLOR);
    if (c.hole) ExcludeClipRect(canvas.dc(), hole.left, hole.top, hole.right, hole.bottom);
    StretchDIBits(canvas.dc(), c.x, c.y, c.width, c.height, c.sourceX, c.sourceY, c.sourceWidth,
                  c.sourceHeight, picture.bits.data(), picture.info.get(), DIB_RGB_COLORS, SRCCOPY);
    for (int py = 0; py < kHeight; ++py)
      for (int px = 0; px < kWidth; ++px) {
        std::uint32_t expected = kBackground;
        const int u = px - c.x, v = py - c.y;
        const bool inHole =
            c.hole && px >= hole.left && px < hole.right && py >= hole.top && py < hole.bottom;
        if (u >= 0 && v >= 0 && u < c.width && v < c.height && !inHole) {
          // The division comes before the source offset is added. Since u is not negative here, it
          // rounds down even when the source starts left of the picture.
          const int i = c.sourceX + u * c.sourceWidth / c.width;
          const int j = c.sourceY + v * c.sourceHeight / c.height;
          if (i >= 0 && i < 20 && j >= 0 && j < 12) expected = NumberedPicture::At(i, j);
        }
        ASSERT_EQ(canvas.At(px, py), expected) << "at " << px << "," << py;
      }
  }
}

TEST(SetDIBitsToDevice, DrawsABandOfScanLines) {
  Info info(2, 2, 24);
  const std::vector<BYTE> bits = TwoByTwo();
  DibCanvas canvas(2, 2, RGB(0, 0, 0));
  // Only scan line 0 (the bottom row) is handed over.
  EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 1, bits.data(), info.get(), DIB_RGB_COLORS),
            1);
  EXPECT_EQ(canvas.At(0, 1), 0x0000FFu);
  EXPECT_EQ(canvas.At(1, 1), 0xFF0000u);
  EXPECT_EQ(canvas.At(0, 0), 0x000000u);
}

TEST(DibLayout, EveryCallRefusesHeadersNoPictureCanHave) {
  // The colour table is read right after the stated header size: 125 bytes
  // would put it past the caller's BITMAPINFO; 124 (the largest header) with
  // two colours still fits. The most negative height has no row count.
  struct Call {
    const char* name;
    // Each entry sets up its own target, makes one call and reduces the result to whether it was
    // accepted, so the same headers can be tried on calls with different return types.
    std::function<bool(Info&, const BYTE*)> draws;
  } calls[] = {
      {"StretchDIBits",
       [](Info& info, const BYTE* bits) {
         DibCanvas canvas(2, 2);
         return StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, info.get(), DIB_RGB_COLORS,
                              SRCCOPY) != 0;
       }},
      {"SetDIBitsToDevice",
       [](Info& info, const BYTE* bits) {
         DibCanvas canvas(2, 2);
         return SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 2, bits, info.get(), DIB_RGB_COLORS) != 0;
       }},
      {"CreateDIBitmap",
       [](Info& info, const BYTE* bits) {
         DibCanvas screen(1, 1);
         const HBITMAP bitmap =
             CreateDIBitmap(screen.dc(), &info.header, CBM_INIT, bits, info.get(), DIB_RGB_COLORS);
         DeleteObject(bitmap);
         return bitmap != 0;
       }},
      {"SetDIBits",
       [](Info& info, const BYTE* bits) {
         // The bitmap is not selected into any DC, and no DC is needed as the colours are plain
         // RGB values.
         const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
         const bool set = SetDIBits(0, bitmap, 0, 2, bits, info.get(), DIB_RGB_COLORS) != 0;
         DeleteObject(bitmap);
         return set;
       }},
      {"DrawDibDraw",
       [](Info& info, const BYTE* bits) {
         DibCanvas canvas(2, 2);
         const HDRAWDIB drawDib = DrawDibOpen();
         const bool drawn =
             DrawDibDraw(drawDib, canvas.dc(), 0, 0, 2, 2, &info.header, bits, 0, 0, 2, 2, 0) != 0;
         DrawDibClose(drawDib);
         return drawn;
       }},
  };
  // Two rows of two 8-bit pixels, each padded to 4 bytes; every index is 1, within a table of two
  // colours.
  const std::vector<BYTE> bits(8, 1);
  for (const auto& call : calls) {
    Info largest(2, 2, 8);
    largest.header.biSize = 124;
    // Info holds 40 + 1024 = 1064 bytes. Two colours after a 124-byte header end at 132, while a
    // full table would end at 1148, outside the struct.
    largest.header.biClrUsed = 2;
    EXPECT_TRUE(call.draws(largest, bits.data())) << call.name;
    Info beyond(2, 2, 8);
    beyond.header.biSize = 125;
    EXPECT_FALSE(call.draws(beyond, bits.data())) << call.name;
    Info lowest(2, std::numeric_limits<LONG>::min(), 8);
    EXPECT_FALSE(call.draws(lowest, bits.data())) << call.name;
  }
}

TEST(BitBlt, OverlappingCopyInsideOneBitmap) {
  DibCanvas canvas(4, 1);
  for (int x = 0; x < 4; ++x) canvas.Bits()[x] = std::uint32_t(x + 1);
  // Source and target overlap by two pixels. Copying from left to right would read pixels already
  // overwritten and spread the 1 over the whole row.
  BitBlt(canvas.dc(), 1, 0, 3, 1, canvas.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.At(1, 0), 1u);
  EXPECT_EQ(canvas.At(2, 0), 2u);
  EXPECT_EQ(canvas.At(3, 0), 3u);
}

// A copy reads the whole source rectangle from the bits as the caller left
// them: the source DC's clip region does not limit it.
TEST(BitBlt, ReadsTheSourceBitsOutsideTheSourceClip) {
  DibCanvas source(4, 1);
  const HRGN left = CreateRectRgn(0, 0, 2, 1);
  SelectClipRgn(source.dc(), left);
  // The DC does not depend on the region's handle once it is selected, so the handle can go at
  // once.
  DeleteObject(left);
  // Column 3 lies outside the clip, which ends before column 2.
  source.Bits()[3] = 0x654321;
  DibCanvas copy(4, 1);
  BitBlt(copy.dc(), 0, 0, 4, 1, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(copy.At(3, 0), 0x654321u);
}

TEST(BitBlt, ReadsBackAWindowSurface) {
  Surface surface;
  surface.Resize(4, 4);
  // The pixel is written to the surface's own row, at x 3 and y 2, before a DC for it exists.
  surface.Row(2)[3] = 0x123456;
  const HDC window = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, 4, 4}));
  DibCanvas copy(4, 4);
  BitBlt(copy.dc(), 0, 0, 4, 4, window, 0, 0, SRCCOPY);
  EXPECT_EQ(copy.At(3, 2), 0x123456u);
  DeleteDC(window);
}

}  // namespace
