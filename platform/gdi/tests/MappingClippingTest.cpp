/*
 * Drives GDI calls against small in-memory canvases and judges coordinate mapping and clipping by
 * the pixels that come out. The mapping tests set window and viewport values, then convert points
 * or draw through them. The clipping tests narrow a DC by rectangles, regions and save levels,
 * then count what was painted. The last test draws through a DC laid over a Surface with its own
 * origin and visible region. Colours go in as RGB() values and are read back as 0xRRGGBB pixels.
 */
#include <gtest/gtest.h>

#include "platform/gdi/dc/SurfaceDC.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

TEST(Mapping, AnisotropicScalesEachAxis) {
  DibCanvas canvas(20, 20);
  const HDC dc = canvas.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  // x maps to (x - 50) * 20 / 100 and y to y * 10 / 100 + 5, so (100, 100) lands on (10, 15).
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 20, 10, nullptr);
  SetWindowOrgEx(dc, 50, 0, nullptr);
  SetViewportOrgEx(dc, 0, 5, nullptr);
  POINT p[2] = {{50, 0}, {100, 100}};
  LPtoDP(dc, p, 2);
  EXPECT_EQ(p[0].x, 0);
  EXPECT_EQ(p[0].y, 5);
  EXPECT_EQ(p[1].x, 10);
  EXPECT_EQ(p[1].y, 15);
  DPtoLP(dc, p, 2);
  EXPECT_EQ(p[1].x, 100);
  EXPECT_EQ(p[1].y, 100);
  // Becomes device 0..10 by 5..10 with the right and bottom edges exclusive, hence 10 * 5 = 50 red
  // pixels.
  Fill(dc, RECT{50, 0, 100, 50}, RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(0, 5), 0xFF0000u);
  EXPECT_EQ(canvas.At(9, 9), 0xFF0000u);
  EXPECT_EQ(canvas.At(10, 9), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(9, 10), 0xFFFFFFu);
  EXPECT_EQ(canvas.CountOf(0xFF0000), 50);
}

TEST(Mapping, IsotropicKeepsUnitsSquare) {
  DibCanvas canvas(4, 4);
  const HDC dc = canvas.dc();
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  // The window is square, so the 200 x 50 request shrinks to its smaller side, 50 x 50. The window
  // extent comes first because the viewport is fitted to it.
  SetViewportExtEx(dc, 200, 50, nullptr);
  SIZE extent;
  GetViewportExtEx(dc, &extent);
  EXPECT_EQ(extent.cx, 50);
  EXPECT_EQ(extent.cy, 50);
}

TEST(Mapping, TextModeIgnoresExtentsButNotOrigins) {
  DibCanvas canvas(10, 10);
  const HDC dc = canvas.dc();
  // The call succeeds, yet text mode keeps the extent at 1. The origin does count: logical 3 less
  // 2 is pixel 1.
  EXPECT_TRUE(SetWindowExtEx(dc, 5, 5, nullptr));
  SIZE extent;
  GetWindowExtEx(dc, &extent);
  EXPECT_EQ(extent.cx, 1);
  SetWindowOrgEx(dc, 2, 2, nullptr);
  EXPECT_EQ(SetPixel(dc, 3, 3, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(1, 1), 0x0000FFu);
}

TEST(Clipping, IntersectAndExcludeLimitDrawing) {
  DibCanvas canvas(10, 10);
  const HDC dc = canvas.dc();
  EXPECT_EQ(IntersectClipRect(dc, 2, 2, 8, 8), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(dc, 4, 4, 6, 6), COMPLEXREGION);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 8);
  Fill(dc, RECT{0, 0, 10, 10}, RGB(0, 0, 0));
  EXPECT_EQ(canvas.CountOf(0x000000), 36 - 4);
  EXPECT_EQ(canvas.At(1, 1), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(4, 4), 0xFFFFFFu);
  // Reading a pixel that is clipped out fails, although the bitmap holds one there.
  EXPECT_EQ(GetPixel(dc, 4, 4), CLR_INVALID);
  EXPECT_EQ(SelectClipRgn(dc, 0), SIMPLEREGION);
  Fill(dc, RECT{0, 0, 10, 10}, RGB(0, 0, 0));
  EXPECT_EQ(canvas.CountOf(0x000000), 100);
}

TEST(Clipping, SaveAndRestoreBringBackTheClipAndObjects) {
  DibCanvas canvas(10, 10);
  const HDC dc = canvas.dc();
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  // Restoring this level also deselects the pen, which lets it be deleted at the end.
  const int level = SaveDC(dc);
  SelectObject(dc, pen);
  IntersectClipRect(dc, 0, 0, 1, 1);
  SetTextColor(dc, RGB(9, 9, 9));
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 10);
  EXPECT_FALSE(RestoreDC(dc, 1)) << "nothing left to restore";
  DeleteObject(pen);
}

TEST(Clipping, SelectedRegionIsCopied) {
  DibCanvas canvas(10, 10);
  const HRGN a = CreateRectRgn(0, 0, 5, 10);
  const HRGN b = CreateRectRgn(5, 0, 10, 5);
  // CombineRgn writes into an existing region, so an empty one is made to receive the result.
  const HRGN both = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(both, 7, 2));
  EXPECT_FALSE(PtInRegion(both, 7, 7));
  SelectClipRgn(canvas.dc(), both);
  DeleteObject(both);
  Fill(canvas.dc(), RECT{0, 0, 10, 10}, RGB(0, 0, 0));
  // 5 * 10 from a plus 5 * 5 from b, painted after the selected handle was deleted.
  EXPECT_EQ(canvas.CountOf(0), 75);
  // The two share only the edge x = 5, which belongs to b alone.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(a, b, 0, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(a, b));
  DeleteObject(a);
  DeleteObject(b);
}

TEST(SurfaceDc, DrawsAtItsOriginInsideItsClip) {
  Surface surface;
  surface.Resize(20, 20);
  // The visible region is in surface coordinates: 100 pixels less a 3 x 3 corner.
  const Region visible = Region(RECT{5, 5, 15, 15}).Subtract(Region(RECT{5, 5, 8, 8}));
  const HDC dc = CreateSurfaceDC(&surface, POINT{5, 5}, visible);
  Fill(dc, RECT{-10, -10, 100, 100}, RGB(255, 255, 255));
  int painted = 0;
  for (std::uint32_t p : surface.pixels) painted += p == 0xFFFFFF;
  EXPECT_EQ(painted, 100 - 9);
  EXPECT_EQ(surface.Row(9)[9], 0xFFFFFFu);
  // The DC's own clip narrows the window's.
  IntersectClipRect(dc, 0, 0, 5, 5);
  Fill(dc, RECT{0, 0, 20, 20}, RGB(255, 0, 0));
  int red = 0;
  for (std::uint32_t p : surface.pixels) red += p == 0xFF0000;
  EXPECT_EQ(red, 25 - 9);
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 0, 0));
  DestroySurfaceDC(dc);
  EXPECT_EQ(GetPixel(dc, 4, 4), CLR_INVALID) << "a destroyed DC is a stale handle";
}

}  // namespace
