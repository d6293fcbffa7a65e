/*
 * Draws picture objects on small TSectionDC surfaces and reads the pixels back with At. In the
 * text pictures a digit is a palette index and '.' is index 0, the key; EntryColor gives the
 * colour of an index. The ground colour marks pixels a call must leave alone, while black grounds
 * add nothing to a blend, so its result is the source's share. The dibDraw part functions take the
 * object before the device context, the other free functions the device context first.
 */
#include <gtest/gtest.h>

#include "graphics/device/DibDeviceDrawing.h"
#include "graphics/tests/DrawTestPictures.h"

namespace {

constexpr COLORREF kGround = RGB(9, 9, 9);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Index 1 is made white and fills the picture. CreateAlphaChannel has to come before AlphaDib is
// used, and Bar takes inclusive corners, so Alpha covers the whole plane.
std::unique_ptr<TDib8Bits> WhiteWithAlpha(LONG Width, LONG Height, BYTE Alpha) {
  auto dib = FilledIndexed(Width, Height, 1);
  dib->DibPal[1] = RGBQUAD{255, 255, 255, 0};
  dib->CreateAlphaChannel();
  dib->AlphaDib->Bar(0, 0, Width - 1, Height - 1, Alpha);
  return dib;
}

}  // namespace

TEST(DibDeviceDrawing, AlphaDibOnDCDrawsKeyedSpritesOverTheDeviceContext) {
  TSectionDC screen(6, 4, kGround);
  auto sprite = Indexed({"1.", "23"});
  DrawAlphaDibOnDC(screen.Dc(), 2, 1, sprite.get());
  EXPECT_EQ(screen.At(1, 1), kGround);
  EXPECT_EQ(screen.At(2, 1), EntryColor(1));
  EXPECT_EQ(screen.At(3, 1), kGround);
  EXPECT_EQ(screen.At(2, 2), EntryColor(2));
  EXPECT_EQ(screen.At(3, 2), EntryColor(3));
  EXPECT_EQ(screen.At(2, 3), kGround);
}

// The work bitmap only grows: a small object drawn after a larger one
// touches its own area only, and prints at its own size.
TEST(DibDeviceDrawing, ASmallObjectAfterALargeOneKeepsToItsOwnArea) {
  TSectionDC screen(6, 4, kGround);
  auto square = Indexed({"11", "11"});
  auto line = Indexed({"222"});
  DrawAlphaDibOnDC(screen.Dc(), 0, 0, square.get());
  DrawAlphaDibOnDC(screen.Dc(), 3, 3, line.get());
  DrawAlphaDibOnDC(screen.Dc(), 4, 0, square.get());
  EXPECT_EQ(screen.At(1, 1), EntryColor(1));
  EXPECT_EQ(screen.At(5, 1), EntryColor(1));
  EXPECT_EQ(screen.At(5, 3), EntryColor(2));
  EXPECT_EQ(screen.At(2, 2), kGround);
  EXPECT_EQ(screen.At(2, 3), kGround);

  TSectionDC wide(9, 7, kGround);
  // The 7 x 5 picture makes the work bitmap larger than the print below needs. The temporary lives
  // until the call ends, so the pointer from get() stays valid for it.
  DrawAlphaDibOnDC(wide.Dc(), 0, 0, Indexed({"3333333", "3333333", "3333333", "3333333", "3333333"}).get());
  TSectionDC page(5, 3, kGround);
  PrintAlphaDibOnDC(page.Dc(), 1, 1, 2, 1, Indexed({"1"}).get());
  EXPECT_EQ(page.At(1, 1), EntryColor(1));
  EXPECT_EQ(page.At(2, 1), EntryColor(1));
  EXPECT_EQ(page.At(3, 1), kGround);
  EXPECT_EQ(page.At(1, 2), kGround);
  EXPECT_EQ(page.At(0, 0), kGround);
}

TEST(DibDeviceDrawing, MergeDCBlendsTheWholeObject) {
  TSectionDC screen(4, 1, 0);
  // On black, white at 50 percent gives 255 * 50 / 100 = 127. Columns 0 and 3 border the object
  // and stay black.
  dibDrawMergeDC(screen.Dc(), 1, 0, Filled(2, 1, kWhite).get(), 50);
  EXPECT_EQ(screen.At(0, 0), 0u);
  EXPECT_EQ(screen.At(1, 0), RGB(127, 127, 127));
  EXPECT_EQ(screen.At(2, 0), RGB(127, 127, 127));
  EXPECT_EQ(screen.At(3, 0), 0u);
}

TEST(DibDeviceDrawing, PartFunctionsDrawOnePieceOfAStrip) {
  auto strip = Indexed({"112233", "112233"});
  TSectionDC screen(4, 2, kGround);
  // The numbers are target 1, 0, then source 2, 0, then size 2 x 2, which picks the two columns of
  // 2s.
  dibDrawPartAlpha(strip.get(), screen.Dc(), 1, 0, 2, 0, 2, 2);
  EXPECT_EQ(screen.At(0, 0), kGround);
  EXPECT_EQ(screen.At(1, 0), EntryColor(2));
  EXPECT_EQ(screen.At(2, 1), EntryColor(2));
  EXPECT_EQ(screen.At(3, 1), kGround);

  auto white = WhiteWithAlpha(4, 1, 255);
  TSectionDC dark(4, 1, 0);
  // Two shifts round down: the weight is 255 * 128 shr 8 = 127, and white then gives 255 * 127 shr
  // 8 = 126.
  dibDrawMergePartAlpha(white.get(), dark.Dc(), 0, 0, 3, 0, 5, 1, 50);
  // W is limited to 4 - 3 + 1 = 2; the piece itself is one pixel.
  EXPECT_EQ(dark.At(0, 0), RGB(126, 126, 126));
  EXPECT_EQ(dark.At(1, 0), 0u);
}

TEST(DibDeviceDrawing, PartFunctionsWithoutAPieceDrawNothing) {
  auto strip = Indexed({"112233"});
  TSectionDC screen(6, 1, kGround);
  // In turn: a negative width, a negative height, a start beyond the last column, a start before
  // the first one, and extremes where a difference such as 6 - INT32_MIN overflows 32 bits.
  dibDrawPartAlpha(strip.get(), screen.Dc(), 0, 0, 0, 0, -1, 1);
  dibDrawPartAlpha(strip.get(), screen.Dc(), 0, 0, 0, 0, 2, -1);
  dibDrawPartAlpha(strip.get(), screen.Dc(), 0, 0, 8, 0, 2, 1);
  dibDrawPartAlpha(strip.get(), screen.Dc(), 0, 0, -2, 0, 2, 1);
  dibDrawPartAlpha(strip.get(), screen.Dc(), 0, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  dibDrawMergePartAlpha(strip.get(), screen.Dc(), 0, 0, 0, 0, -1, 1, 50);
  dibDrawPartAlpha(nullptr, screen.Dc(), 0, 0, 0, 0, 2, 1);
  dibDrawMergePartAlpha(nullptr, screen.Dc(), 0, 0, 0, 0, 2, 1, 50);
  for (LONG x = 0; x < 6; ++x) EXPECT_EQ(screen.At(x, 0), kGround);
}

TEST(DibDeviceDrawing, StretchAlphaScalesWithinTheObjectsOwnArea) {
  TSectionDC screen(6, 6, 0);
  auto white = WhiteWithAlpha(2, 2, 255);
  // Twice the size: drawn only within the object's own 2 x 2 area.
  StretchAlphaDibOnDC(screen.Dc(), 1, 1, 4, 4, white.get());
  // Alpha 255 stays one short of white: 255 * 255 shr 8 = 254.
  EXPECT_EQ(screen.At(1, 1), RGB(254, 254, 254));
  EXPECT_EQ(screen.At(2, 2), RGB(254, 254, 254));
  EXPECT_EQ(screen.At(3, 1), 0u);
  EXPECT_EQ(screen.At(1, 3), 0u);

  TSectionDC small(3, 3, 0);
  // A size of 0 x 0 still puts down one pixel.
  StretchAlphaDibOnDC(small.Dc(), 0, 0, 0, 0, white.get());
  EXPECT_EQ(small.At(0, 0), RGB(254, 254, 254));
  EXPECT_EQ(small.At(1, 0), 0u);
}

TEST(DibDeviceDrawing, StretchAlphaOfOtherObjectsDrawsNothing) {
  TSectionDC screen(3, 3, kGround);
  TDib8Bits empty;
  StretchAlphaDibOnDC(screen.Dc(), 0, 0, 2, 2, nullptr);
  StretchAlphaDibOnDC(screen.Dc(), 0, 0, 2, 2, &empty);
  // A 24-bit picture without an alpha plane is turned away like the null and the empty one.
  StretchAlphaDibOnDC(screen.Dc(), 0, 0, 2, 2, Filled(3, 3, kWhite).get());
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 3; ++x) EXPECT_EQ(screen.At(x, y), kGround);
}

TEST(DibDeviceDrawing, PrintStretchesTheComposedPicture) {
  TSectionDC page(5, 3, kGround);
  // Doubled both ways, source column 0 covers columns 0 and 1, and the key's half lets the ground
  // through. Column 4 and row 2 lie just behind the 4 x 2 area.
  PrintAlphaDibOnDC(page.Dc(), 0, 0, 4, 2, Indexed({"1."}).get());
  EXPECT_EQ(page.At(0, 0), EntryColor(1));
  EXPECT_EQ(page.At(1, 1), EntryColor(1));
  EXPECT_EQ(page.At(2, 0), kGround);
  EXPECT_EQ(page.At(3, 1), kGround);
  EXPECT_EQ(page.At(4, 0), kGround);
  EXPECT_EQ(page.At(0, 2), kGround);
}

TEST(DibDeviceDrawing, DrawCompositesOnlyObjectsWithAnAlphaPlane) {
  auto plain = Indexed({".1"});
  TSectionDC screen(2, 2, kGround);
  plain->Draw(screen.Dc(), 0, 0);
  EXPECT_EQ(screen.At(0, 0), EntryColor(0));  // the key is an ordinary colour here
  EXPECT_EQ(screen.At(1, 0), EntryColor(1));

  // With an alpha plane the palette colour is weighed: 255 * 128 shr 8 = 127.
  auto white = WhiteWithAlpha(1, 1, 128);
  TSectionDC dark(1, 1, 0);
  white->Draw(dark.Dc(), 0, 0);
  EXPECT_EQ(dark.At(0, 0), RGB(127, 127, 127));

  auto deep = Filled(1, 1, RGB(1, 2, 3));
  deep->Draw(screen.Dc(), 1, 1);
  EXPECT_EQ(screen.At(1, 1), RGB(1, 2, 3));
}

TEST(DibDeviceDrawing, DrawPartStretchesASourceRectangle) {
  // The piece used below is one row high from row 0, so it is the lower text row 34, doubled to 4
  // x 2: 3 over columns 0 and 1, 4 over columns 2 and 3.
  auto picture = Indexed({"12", "34"});
  TSectionDC screen(4, 3, kGround);
  // Source rectangles are DIB coordinates: row 0 is the bottom row.
  picture->DrawPart(screen.Dc(), 0, 0, 4, 2, 0, 0, 2, 1);
  EXPECT_EQ(screen.At(0, 0), EntryColor(3));
  EXPECT_EQ(screen.At(1, 1), EntryColor(3));
  EXPECT_EQ(screen.At(3, 0), EntryColor(4));
  EXPECT_EQ(screen.At(0, 2), kGround);
  // A source rectangle that starts off the picture and has a negative height; the call has only to
  // return.
  picture->DrawPart(screen.Dc(), 0, 0, 4, 2, -50, 9, 1000, -7);
}

TEST(DibDeviceDrawing, BadDeviceContextsAndObjectsDrawNothing) {
  auto sprite = Indexed({"12"});
  TDib24Bits empty;
  // A null handle and a made-up number. There is nothing to read back, so these calls have only to
  // return; the second half of the test pairs a real target with null and empty objects.
  for (const HDC dc : {HDC(0), HDC(12345)}) {
    DrawAlphaDibOnDC(dc, 0, 0, sprite.get());
    PrintAlphaDibOnDC(dc, 0, 0, 2, 1, sprite.get());
    dibDrawMergeDC(dc, 0, 0, sprite.get(), 50);
    sprite->Draw(dc, 0, 0);
    sprite->DrawPart(dc, 0, 0, 2, 1, 0, 0, 2, 1);
  }
  TSectionDC screen(2, 1, kGround);
  DrawAlphaDibOnDC(screen.Dc(), 0, 0, nullptr);
  PrintAlphaDibOnDC(screen.Dc(), 0, 0, 2, 1, nullptr);
  dibDrawMergeDC(screen.Dc(), 0, 0, nullptr, 50);
  DrawAlphaDibOnDC(screen.Dc(), 0, 0, &empty);
  empty.Draw(screen.Dc(), 0, 0);
  empty.DrawPart(screen.Dc(), 0, 0, 2, 1, 0, 0, 2, 1);
  EXPECT_EQ(screen.At(0, 0), kGround);
  EXPECT_EQ(screen.At(1, 0), kGround);
}
