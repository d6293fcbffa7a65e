/*
 * Packs small DIBs byte by byte, registers them as module resources and checks that LoadBitmap
 * builds GDI bitmaps from the good ones and returns 0 for the rest. The byte vectors stand above
 * the registrations that take their data pointers, because namespace-scope objects of one file are
 * initialized from top to bottom. The tests read single pixels back through a memory DC, which
 * checks colour order and row order together.
 */
#include "platform/windows/resources/Bitmaps.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/modules/Resources.h"

namespace {

// A packed DIB, bottom-up: header, `colors` table entries, then the rows.
std::vector<BYTE> PackedDib(int width, int height, int bitCount, const std::vector<COLORREF>& colors,
                            const std::vector<BYTE>& rows) {
  // The vector starts zeroed, so header fields not written below, such as the compression, stay 0,
  // as does the fourth byte of each table entry.
  std::vector<BYTE> bytes(40 + 4 * colors.size());
  le::Put32(&bytes[0], 40);
  le::Put32(&bytes[4], DWORD(width));
  le::Put32(&bytes[8], DWORD(height));
  le::Put16(&bytes[12], 1);
  le::Put16(&bytes[14], WORD(bitCount));
  le::Put32(&bytes[32], DWORD(colors.size()));
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // A COLORREF has red in its low byte while a DIB colour table stores blue first, hence the
    // order here.
    bytes[40 + 4 * i] = GetBValue(colors[i]);
    bytes[41 + 4 * i] = GetGValue(colors[i]);
    bytes[42 + 4 * i] = GetRValue(colors[i]);
  }
  // The caller pads the rows to four bytes: two 24-bit pixels take 6 bytes and need 2 more.
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  return bytes;
}

// 2 x 2, 24 bits: bottom row blue, green; top row red, white.
const std::vector<BYTE> kTrueColor =
    PackedDib(2, 2, 24, {}, {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0});
// 8 x 1, 1 bit through a table of red and blue: 0b10100000.
const std::vector<BYTE> kTwoColor = PackedDib(8, 1, 1, {RGB(255, 0, 0), RGB(0, 0, 255)}, {0xA0, 0, 0, 0});
constexpr BYTE kGarbageBitmap[] = "forty-four bytes of text and no bitmap at all";

MODULE_RESOURCE(kTrueColorResource, vxwin::kBitmapResourceType, u"EDSPEAKER", kTrueColor.data(),
                DWORD(kTrueColor.size()));
MODULE_RESOURCE(kTwoColorResource, vxwin::kBitmapResourceType, 301, kTwoColor.data(),
                DWORD(kTwoColor.size()));
// One byte short: the header and rows need 40 + 16 = 56 bytes and 55 are registered.
MODULE_RESOURCE(kShortResource, vxwin::kBitmapResourceType, u"SHORTBITMAP", kTrueColor.data(),
                DWORD(kTrueColor.size() - 1));
MODULE_RESOURCE(kGarbageResource, vxwin::kBitmapResourceType, u"GARBAGEBITMAP", kGarbageBitmap,
                sizeof kGarbageBitmap);
// Valid bitmap bytes under another type, so a lookup by name alone would wrongly find them.
MODULE_RESOURCE(kOtherTypeResource, 10, u"NOTABITMAP", kTrueColor.data(), DWORD(kTrueColor.size()));

// GetPixel needs the bitmap selected into a DC. The old object goes back before DeleteDC, which
// leaves the bitmap free for the caller to delete.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF color = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return color;
}

TEST(LoadBitmap, LoadsTheModulesBitmapResource) {
  // The resource is registered in capitals; names match without regard to case.
  const HBITMAP bitmap = LoadBitmapW(0, u"edspeaker");
  ASSERT_NE(bitmap, 0u);
  BITMAP info;
  ASSERT_NE(GetObjectW(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(255, 255, 255));
  // Here y counts down from the top, so the row stored first, blue and green, is read at y = 1.
  EXPECT_EQ(PixelOf(bitmap, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(bitmap, 1, 1), RGB(0, 255, 0));
  EXPECT_TRUE(DeleteObject(bitmap));

  const HBITMAP numbered = LoadBitmapA(0, MAKEINTRESOURCEA(301));
  ASSERT_NE(numbered, 0u);
  // The highest bit is the leftmost pixel: 0xA0 starts 1, 0, 1, which the table turns into blue,
  // red, blue.
  EXPECT_EQ(PixelOf(numbered, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(numbered, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(numbered, 2, 0), RGB(0, 0, 255));
  DeleteObject(numbered);
  EXPECT_NE(LoadBitmapA(0, "EDSPEAKER"), 0u);
}

TEST(LoadBitmap, MissingShortOrGarbageGivesNone) {
  for (const char16_t* name : {u"NOSUCHBITMAP", u"SHORTBITMAP", u"GARBAGEBITMAP", u"NOTABITMAP"}) {
    EXPECT_EQ(LoadBitmapW(0, name), 0u);
  }
  EXPECT_EQ(LoadBitmapW(0, nullptr), 0u);
  EXPECT_EQ(LoadBitmapW(0, MAKEINTRESOURCEW(302)), 0u);
}

}  // namespace
