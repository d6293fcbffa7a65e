#include "editor/exports/ToolBitmaps.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "platform/modules/Resources.h"
#include "platform/windows/painting/Painting.h"

int EditorPictureCount();

namespace {

// clang-format off
// A raw DEX image of three 24-bit pixels: magenta, magenta less one bit of
// blue, and green.
const BYTE kThreePixelDex[] = {
    0x0A, 0xDE, 0x00, 0x00,  // signature
    0x00, 0x00, 0x01, 0x00,  // version: raw
    76, 0, 0, 0,             // total size
    24, 0,                   // bit count
    52, 0, 0, 0,             // colour block size
    0, 0, 0, 0,              // no alpha block
    24, 0,                   // header size
    40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, depth
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0x00, 0xFF, 0xFE, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0, 0};  // blue, green, red each
// The same cut inside its pixels.
const BYTE kCutDex[] = {
    0x0A, 0xDE, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 76, 0, 0, 0, 24, 0, 52, 0, 0, 0, 0, 0, 0, 0, 24, 0,
    40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0xFF, 0x00};
const BYTE kGarbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', 0xFF, 0x13, 0x07};
// clang-format on

}  // namespace

MODULE_RESOURCE(kThreePixelResource, u"DEXBITMAP", u"THREEPIXELS", kThreePixelDex, sizeof kThreePixelDex);
MODULE_RESOURCE(kCutResource, u"DEXBITMAP", u"CUTTOOL", kCutDex, sizeof kCutDex);
MODULE_RESOURCE(kGarbageResource, u"DEXBITMAP", u"GARBAGETOOL", kGarbage, sizeof kGarbage);

namespace vxedit {
namespace {

class ToolBitmapsTest : public ::testing::Test {
 protected:
  void SetUp() override { vxheadless::Install(); }

  // Three pixels: magenta, magenta less one bit of blue, and green.
  static HBITMAP Strip() {
    const HDC screen = GetDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 1);
    const HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, kToolTransparent);
    SetPixel(dc, 1, 0, 0xFE00FF);
    SetPixel(dc, 2, 0, 0x00FF00);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
  }

  static std::vector<COLORREF> Pixels(HBITMAP bitmap) {
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<COLORREF> pixels{GetPixel(dc, 0, 0), GetPixel(dc, 1, 0), GetPixel(dc, 2, 0)};
    SelectObject(dc, old);
    DeleteDC(dc);
    return pixels;
  }
};

TEST_F(ToolBitmapsTest, OnlyExactMagentaIsTransparent) {
  const HBITMAP source = Strip();
  const HBITMAP picture = ToolBitmapFrom(source, false);
  const HBITMAP mask = ToolBitmapFrom(source, true);
  EXPECT_EQ(Pixels(picture), (std::vector<COLORREF>{0, 0xFE00FF, 0x00FF00}));
  EXPECT_EQ(Pixels(mask), (std::vector<COLORREF>{0xFFFFFF, 0, 0}));
  DeleteObject(source);
  DeleteObject(picture);
  DeleteObject(mask);
}

TEST_F(ToolBitmapsTest, DexPictureIsDecodedAndConverted) {
  const HBITMAP picture = LoadToolBitmap(ThisModule(), "THREEPIXELS", false);
  const HBITMAP mask = LoadToolBitmap(ThisModule(), "THREEPIXELS", true);
  EXPECT_EQ(Pixels(picture), (std::vector<COLORREF>{0, 0xFE00FF, 0x00FF00}));
  EXPECT_EQ(Pixels(mask), (std::vector<COLORREF>{0xFFFFFF, 0, 0}));
  DeleteObject(picture);
  DeleteObject(mask);
}

TEST_F(ToolBitmapsTest, MissingOrUnreadablePictureGivesNull) {
  EXPECT_EQ(ToolBitmapFrom(0, false), 0u);
  for (const char* name : {"MISSING", "CUTTOOL", "GARBAGETOOL"}) {
    for (const bool mask : {false, true}) EXPECT_EQ(LoadToolBitmap(ThisModule(), name, mask), 0u) << name;
  }
}

// The library's own strips: cells of 16 pixels, each framed by magenta; every
// call hands out a bitmap of its own.
TEST_F(ToolBitmapsTest, LibraryStripsAreSixteenPixelCellsOnMagenta) {
  static_cast<void>(EditorPictureCount());  // links the pictures' unit
  for (const char* name : {"STDTOOL", "FMTOOL"}) {
    const HBITMAP first = LoadToolBitmap(ThisModule(), name, true);
    const HBITMAP second = LoadToolBitmap(ThisModule(), name, true);
    ASSERT_NE(first, 0u) << name;
    EXPECT_NE(first, second) << name;
    BITMAP info{};
    ASSERT_NE(GetObjectW(first, sizeof info, &info), 0);
    EXPECT_EQ(info.bmHeight, 16) << name;
    EXPECT_EQ(info.bmWidth % 16, 0) << name;
    EXPECT_EQ(Pixels(first)[0], 0xFFFFFFu) << name;
    DeleteObject(first);
    DeleteObject(second);
  }
}

}  // namespace
}  // namespace vxedit
