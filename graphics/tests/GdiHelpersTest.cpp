/*
 * Draws with the GDI helpers on small canvases and checks single pixels and pixel counts, then
 * loads bitmaps from a module resource and from files. Both loading paths use one 2 x 1 picture,
 * registered bare as the resource and wrapped in a file header by BmpFileOf. Colours go in as
 * RGB(), with red in the low byte, but are read back from a canvas as 0xRRGGBB. The bitmap,
 * palette and font handles that the helpers create are deleted by the tests.
 */
#include <gtest/gtest.h>

#include "graphics/device/GdiHelpers.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/tests/FormatTestFiles.h"
#include "graphics/tests/HandBuiltImages.h"
#include "platform/modules/Resources.h"
#include "testsupport/graphics/PackedDibBuilder.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// A 2 x 1 8-bit picture: pixel 0 index 1 (red), pixel 1 index 2 (blue).
std::vector<BYTE> TwoPixelDib() {
  std::vector<BYTE> dib = BuildPackedDib({.Width = 2, .Height = 1});
  // With the whole palette black, a pixel read through a wrong index shows up as neither red nor
  // blue.
  std::fill(dib.begin() + 40, dib.begin() + 40 + 1024, 0);
  // A palette entry is stored blue, green, red, reserved, so entry 1 starts at byte 44 and its red
  // is byte 46.
  dib[40 + 4 + 2] = 255;
  dib[40 + 8 + 0] = 255;
  dib[40 + 1024] = 1;
  dib[40 + 1025] = 2;
  return dib;
}

// Has to stay above MODULE_RESOURCE: globals of one file are initialised in order, and the
// resource takes this vector's data pointer and size.
const std::vector<BYTE> kTwoPixels = TwoPixelDib();

}  // namespace

MODULE_RESOURCE(kTwoPixelResource, 2, u"TWOPIXELS", kTwoPixels.data(), DWORD(kTwoPixels.size()));

namespace {

TEST(GdiHelpers, FontHeightFollowsTheDevice) {
  DibCanvas canvas(1, 1);
  LOGFONTA font;
  GetFont(canvas.dc(), font, "Arial", 12, 5, 1, 0);
  EXPECT_EQ(font.lfHeight, -12 * GetDeviceCaps(canvas.dc(), LOGPIXELSY) / 72);
  // The 5 is not itself the weight: it gives 700, and the 0 in the second call gives 400.
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  GetFont(canvas.dc(), font, std::string(60, 'x').c_str(), 10, 0, 0, 1);
  EXPECT_EQ(font.lfWeight, 400);
  // lfFaceName has room for 32 characters, so the 60 are cut to 31 and a terminating zero.
  EXPECT_EQ(std::string(font.lfFaceName).size(), 31u);
  const HFONT physical = CreatePhysFont(canvas.dc(), "Arial", 12, 0, 0, 0);
  EXPECT_NE(physical, 0u);
  DeleteObject(physical);
}

TEST(GdiHelpers, TwelvePointsAtNinetySixDotsAre16Pixels) {
  DibCanvas canvas(1, 1);
  if (GetDeviceCaps(canvas.dc(), LOGPIXELSY) != 96) GTEST_SKIP() << "not a 96-dpi device";
  LOGFONTA font;
  GetFont(canvas.dc(), font, "Arial", 12, 0, 0, 0);
  // 12 * 96 / 72 = 16; the minus sign asks for a character height rather than a cell height.
  EXPECT_EQ(font.lfHeight, -16);
}

TEST(GdiHelpers, BoxesLinesAndFrames) {
  DibCanvas canvas(10, 10);
  // The right and bottom edges are exclusive: 1 to 3 covers pixels 1 and 2 each way, 2 x 2 = 4.
  EXPECT_NE(FillBox(canvas.dc(), 1, 1, 3, 3, RGB(255, 0, 0)), 0);
  EXPECT_EQ(canvas.CountOf(0xFF0000), 4);
  EXPECT_NE(Line(canvas.dc(), 0, 5, 9, 5, 1, RGB(0, 0, 255)), 0);
  EXPECT_EQ(canvas.At(0, 5), 0x0000FFu);
  EXPECT_EQ(canvas.At(8, 5), 0x0000FFu);
  EXPECT_EQ(canvas.At(9, 5), 0xFFFFFFu) << "LineTo leaves the end point";

  DibCanvas frame(10, 10);
  // Unlike FillBox, the far corner belongs to the frame: column 7 and row 7 are drawn.
  EXPECT_NE(DisplayRect(frame.dc(), 2, 2, 7, 7, 1, RGB(0, 255, 0)), 0);
  EXPECT_EQ(frame.At(2, 2), 0x00FF00u);
  EXPECT_EQ(frame.At(7, 4), 0x00FF00u);
  EXPECT_EQ(frame.At(4, 7), 0x00FF00u);
  EXPECT_EQ(frame.At(4, 4), 0xFFFFFFu);
}

TEST(GdiHelpers, SunkenFrameHasTwoDarkRingsAroundALightOne) {
  DibCanvas canvas(10, 10);
  // Each ring changes colour between its sides: going inwards, the left edge is dark then light,
  // the bottom edge middle then dark.
  DrawDipRectColor(canvas.dc(), 0, 0, 10, 10, RGB(10, 10, 10), RGB(128, 128, 128), RGB(250, 250, 250));
  EXPECT_EQ(canvas.At(0, 5), 0x0A0A0Au);  // outer dark, left edge
  EXPECT_EQ(canvas.At(5, 0), 0x0A0A0Au);
  EXPECT_EQ(canvas.At(5, 9), 0x808080u);  // middle, bottom edge
  EXPECT_EQ(canvas.At(9, 5), 0x808080u);
  EXPECT_EQ(canvas.At(1, 5), 0xFAFAFAu);  // light, inner left
  EXPECT_EQ(canvas.At(5, 8), 0x0A0A0Au);  // inner dark, bottom
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu);
}

TEST(GdiHelpers, ShadowedTextRestoresTheFont) {
  DibCanvas canvas(60, 30);
  const HFONT font = CreatePhysFont(canvas.dc(), "Arial", 14, 1, 0, 0);
  const HGDIOBJ before = GetCurrentObject(canvas.dc(), OBJ_FONT);
  EXPECT_EQ(TextShadow(canvas.dc(), 2, 2, "Ab", RGB(255, 0, 0), RGB(0, 0, 0), font, 2), font);
  // The caller's font must be selected out again, because it is deleted at the end of the test.
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), before);
  EXPECT_GT(canvas.CountOf(0xFF0000), 0);
  EXPECT_GT(canvas.CountOf(0x000000), 0);

  DibCanvas box(60, 30);
  EXPECT_EQ(DrawTextShadow(box.dc(), 0, 0, 60, 30, "Ab", RGB(0, 0, 255), RGB(0, 255, 0), font, 1,
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE),
            font);
  EXPECT_GT(box.CountOf(0x0000FF), 0);
  EXPECT_GT(box.CountOf(0x00FF00), 0);
  DeleteObject(font);
}

TEST(GdiHelpers, BitmapsFromResourcesAndFiles) {
  // Starts as a nonzero dummy, so the zero expected after a failed load must have been written by
  // the loader.
  HPALETTE palette = 1;
  const HBITMAP fromResource = LoadBitmap256(ThisModule(), "TwoPixels", palette);
  ASSERT_NE(fromResource, 0u);
  EXPECT_NE(palette, 0u);
  DibCanvas canvas(4, 4);
  EXPECT_NE(PutBitmap(canvas.dc(), 1, 1, fromResource, palette, 0), 0);
  EXPECT_EQ(canvas.At(1, 1), 0xFF0000u);
  EXPECT_EQ(canvas.At(2, 1), 0x0000FFu);
  DibCanvas stretched(4, 4);
  // Two source pixels over four columns give each two: columns 0 and 1 red, 2 and 3 blue.
  EXPECT_NE(PutStretchBitmap(stretched.dc(), 0, 0, 4, 2, 1, 1, fromResource, palette, 0), 0);
  EXPECT_EQ(stretched.At(1, 1), 0xFF0000u);
  EXPECT_EQ(stretched.At(3, 0), 0x0000FFu);
  DeleteObject(fromResource);
  DeleteObject(palette);

  EXPECT_EQ(LoadBitmap256(ThisModule(), "Missing", palette), 0u);
  EXPECT_EQ(palette, 0u);

  TTestFolder folder;
  // The size field is not checked; the pixels are found through bfOffBits.
  std::vector<BYTE> file = BmpFileOf(kTwoPixels, 1078);
  // The true size is 14 + 1068 = 1082; the offset 1078 is 14 + 40 + 1024, the end of the palette.
  le::Put32(&file[2], 7);
  const HBITMAP fromFile = ReadBitmap(folder.Write(file).c_str(), palette);
  ASSERT_NE(fromFile, 0u);
  EXPECT_NE(palette, 0u);
  DibCanvas read(2, 1);
  PutBitmap(read.dc(), 0, 0, fromFile, palette, 0);
  EXPECT_EQ(read.At(0, 0), 0xFF0000u);
  DeleteObject(fromFile);
  DeleteObject(palette);
}

TEST(GdiHelpers, ReadBitmapRefusesBadFiles) {
  TTestFolder folder;
  const std::vector<BYTE> good = BmpFileOf(kTwoPixels, 1078);
  std::vector<BYTE> v4Header = BmpFileOf(BuildPackedDib({.Width = 2, .Height = 1, .HeaderSize = 108}), 1078);
  std::vector<BYTE> notBm = good;
  notBm[0] = 'X';
  std::vector<BYTE> farPixels = good;
  // This offset lies 16 below 2^32, so adding 16 or more in 32 bits wraps round to a small number.
  le::Put32(&farPixels[10], 0xFFFFFFF0);
  std::vector<BYTE> garbage(300);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = BYTE(i * 37 + 11);
  // The right signature takes the garbage past a check of the first two bytes, on to the header
  // fields.
  garbage[0] = 'B';
  garbage[1] = 'M';
  // The file cut to 1080 bytes still has both pixels and lacks just the two padding bytes of the
  // row.
  const std::vector<std::vector<BYTE>> bad = {
      v4Header, notBm, farPixels, garbage, {good.begin(), good.begin() + 1080}, {}};
  for (const auto& bytes : bad) {
    HPALETTE palette = 1;
    // Every case overwrites the same file; Write truncates it, so no bytes of a longer case
    // remain.
    EXPECT_EQ(ReadBitmap(folder.Write(bytes).c_str(), palette), 0u);
    EXPECT_EQ(palette, 0u);
  }
  HPALETTE palette = 1;
  EXPECT_EQ(ReadBitmap(folder.Path("missing.bmp").c_str(), palette), 0u);
}

TEST(GdiHelpers, AdvInstanceIsTheModuleHoldingTheLibrary) { EXPECT_EQ(AdvInstance(), ThisModule()); }

}  // namespace
