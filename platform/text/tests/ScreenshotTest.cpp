// Draws a small form-like scene headless and compares it with a committed
// PNG. To regenerate the reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R Screenshot
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/bitmaps/Png.h"
#include "platform/gdi/dc/SurfaceDC.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/ScreenshotCompare.h"
#include "testsupport/platform/TestFont.h"

namespace {

// The scene's background, the surface and its clip region share this size, so changing it alters
// the picture and calls for a new reference.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// A raised frame: light on the top and left, shadow on the bottom and right.
void Frame3D(HDC dc, RECT r) {
  const HPEN light = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  const HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  const HGDIOBJ old = SelectObject(dc, light);
  // LineTo leaves its end pixel undrawn and moves the current position there, so the four sides
  // chain. For {6, 24, 194, 60} the light pen goes from (6, 59) up to (6, 24) and right to (193,
  // 24); the shadow pen draws that corner, goes down to (193, 59) and left to (5, 59). Ending one
  // pixel past the edge makes the shadow cover (6, 59).
  Line(dc, r.left, r.bottom - 1, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, shadow);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left - 1, r.bottom - 1);
  // The old pen goes back first, because a pen must not be deleted while a DC has it selected.
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(shadow);
}

// A 16x16 24-bit bottom-up DIB: red across, green down, blue constant.
std::vector<BYTE> Gradient() {
  // A row takes 16 * 3 = 48 bytes, already a multiple of 4, so the DIB rows need no padding.
  std::vector<BYTE> bits(16 * 16 * 3);
  for (int row = 0; row < 16; ++row)
    for (int x = 0; x < 16; ++x) {
      BYTE* p = &bits[std::size_t(row * 48 + x * 3)];
      // Bytes run blue, green, red. The largest ramp value is 15 * 16 = 240, which fits a byte.
      p[0] = 160;
      p[1] = BYTE(row * 16);
      p[2] = BYTE(x * 16);
    }
  return bits;
}

void DrawScene(HDC dc) {
  Fill(dc, RECT{0, 0, kWidth, kHeight}, RGB(236, 233, 216));
  Fill(dc, RECT{0, 0, kWidth, 18}, RGB(0, 0, 128));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  {
    ScopedFont title(dc, u"Arial", -12, 0, FW_BOLD);
    TextOutW(dc, 4, 2, u"Lesson 1", 8);
  }
  Frame3D(dc, RECT{6, 24, 194, 60});
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, 12, 30, 140, 52);
  SetTextColor(dc, RGB(0, 0, 0));
  {
    ScopedFont serif(dc, u"Times New Roman", -15, 0, FW_NORMAL, ANTIALIASED_QUALITY);
    // The length counts UTF-16 units, 8 + 1 + 1 + 1 + 3 = 14, which holds only while the accented
    // letters stay precomposed.
    TextOutW(dc, 16, 33, u"Velmorax à bạn", 14);
  }
  const HBRUSH face = CreateSolidBrush(RGB(212, 208, 200));
  SelectObject(dc, face);
  RoundRect(dc, 146, 30, 188, 52, 8, 8);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(face);
  {
    ScopedFont label(dc, u"Arial", -12);
    RECT button{146, 30, 188, 52};
    DrawTextW(dc, u"&OK", -1, &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const RECT focus{150, 34, 184, 48};
    DrawFocusRect(dc, &focus);
  }
  const std::vector<BYTE> bits = Gradient();
  BITMAPINFO info{};
  // The zeroed header leaves the compression at BI_RGB, and the positive height makes the first
  // row in memory the bottom one, as Gradient lays them out.
  info.bmiHeader.biSize = kBitmapInfoHeaderSize;
  info.bmiHeader.biWidth = 16;
  info.bmiHeader.biHeight = 16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  // The 16-pixel source fills 32 pixels, so each pixel becomes a 2x2 block; this mode repeats
  // pixels without blending them.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 10, 70, 32, 32, 0, 0, 16, 16, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  const HBRUSH yellow = CreateSolidBrush(RGB(255, 220, 0));
  SelectObject(dc, yellow);
  Ellipse(dc, 52, 70, 92, 102);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(yellow);
  const HPEN dashed = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
  const HGDIOBJ oldPen = SelectObject(dc, dashed);
  Line(dc, 10, 110, 190, 110);
  SelectObject(dc, oldPen);
  DeleteObject(dashed);
  {
    // The angle is in tenths of a degree: 900 turns the baseline 90 degrees, so the text climbs
    // from its start near the bottom edge.
    ScopedFont turned(dc, u"Arial", -11, 900);
    SetTextColor(dc, RGB(0, 96, 0));
    TextOutW(dc, 176, 140, u"up 90", 5);
  }
  {
    ScopedFont fixed(dc, kTestFaceName, -8);
    SetTextColor(dc, RGB(0, 0, 160));
    TextOutW(dc, 100, 80, u"fixed", 5);
  }
  SetTextColor(dc, RGB(64, 64, 64));
  // A positive height sets the whole cell to 14 pixels, where the negative heights above set the
  // em.
  ScopedFont small(dc, u"Times New Roman", 14, 0, FW_NORMAL, PROOF_QUALITY);
  TextOutW(dc, 10, 120, u"Screenshot of a form", 20);
}

TEST(Screenshot, FormSceneMatchesTheReference) {
  Surface surface;
  surface.Resize(kWidth, kHeight);
  const HDC dc = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, kWidth, kHeight}));
  DrawScene(dc);
  DestroySurfaceDC(dc);

  const ReferenceComparison result =
      CompareWithReference(surface, "form-scene", testing::TempDir(), kTextEdges);
  // A run that writes the reference has compared nothing, so it is reported as skipped and not as
  // passed.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace
