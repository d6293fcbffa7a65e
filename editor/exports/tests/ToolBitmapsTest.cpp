#include "editor/exports/ToolBitmaps.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "platform/windows/painting/Painting.h"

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

TEST_F(ToolBitmapsTest, MissingBitmapGivesNull) {
  EXPECT_EQ(ToolBitmapFrom(0, false), 0u);
  EXPECT_EQ(LoadToolBitmap(0, "FMTOOL", false), 0u);
  EXPECT_EQ(LoadToolBitmap(0, "STDTOOL", true), 0u);
}

}  // namespace
}  // namespace vxedit
