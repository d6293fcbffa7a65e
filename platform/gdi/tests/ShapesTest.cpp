#include <gtest/gtest.h>

#include <string>

#include "DibCanvas.h"

namespace {

// The pixels of one row as characters: '#' for `ink`, '.' otherwise.
std::string RowOf(const DibCanvas& canvas, int y, int width, std::uint32_t ink) {
  std::string row;
  for (int x = 0; x < width; ++x) row += canvas.At(x, y) == ink ? '#' : '.';
  return row;
}

TEST(Shapes, RectangleHasPenEdgeAndBrushInside) {
  DibCanvas canvas(8, 8);
  const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(canvas.dc(), brush);
  Rectangle(canvas.dc(), 1, 1, 6, 5);
  EXPECT_EQ(RowOf(canvas, 1, 8, 0), ".#####..");
  EXPECT_EQ(RowOf(canvas, 2, 8, 0), ".#...#..");
  EXPECT_EQ(RowOf(canvas, 2, 8, 0xFF0000), "..###...");
  EXPECT_EQ(RowOf(canvas, 4, 8, 0), ".#####..");
  EXPECT_EQ(RowOf(canvas, 5, 8, 0), "........");
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

TEST(Shapes, NullPenRectangleIsOnePixelSmaller) {
  DibCanvas canvas(8, 8);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(canvas.dc(), 1, 1, 6, 5);
  EXPECT_EQ(canvas.CountOf(0), 4 * 3);
}

TEST(Shapes, InsideFramePenStaysInsideTheBox) {
  DibCanvas canvas(10, 10);
  const HPEN pen = CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 0));
  SelectObject(canvas.dc(), pen);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 1, 1, 9, 9);
  EXPECT_EQ(RowOf(canvas, 0, 10, 0), "..........");
  EXPECT_EQ(RowOf(canvas, 1, 10, 0), ".########.");
  EXPECT_EQ(RowOf(canvas, 4, 10, 0), ".###..###.");
  EXPECT_EQ(RowOf(canvas, 9, 10, 0), "..........");
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Shapes, EllipseIsSymmetricAndInsideItsBox) {
  DibCanvas canvas(12, 12);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(canvas.dc(), 1, 1, 11, 11);
  for (int y = 0; y < 12; ++y) {
    const std::string row = RowOf(canvas, y, 12, 0);
    EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "row " << y;
    EXPECT_EQ(row, RowOf(canvas, 11 - y, 12, 0)) << "row " << y;
  }
  EXPECT_EQ(canvas.At(0, 6), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(1, 6), 0u);
  EXPECT_EQ(canvas.At(1, 1), 0xFFFFFFu) << "corners stay out";
}

TEST(Shapes, DashedPenFollowsItsPattern) {
  DibCanvas canvas(30, 1);
  const HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
  SelectObject(canvas.dc(), pen);
  SetBkMode(canvas.dc(), TRANSPARENT);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 30, 0);
  EXPECT_EQ(RowOf(canvas, 0, 30, 0), "##################......######");
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Shapes, FocusRectTwiceRestores) {
  DibCanvas canvas(6, 6, RGB(10, 20, 30));
  const RECT r{0, 0, 6, 6};
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(RowOf(canvas, 0, 6, 0xF5EBE1), "#.#.#.");
  EXPECT_EQ(canvas.At(2, 2), 0x0A141Eu);
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.CountOf(0x0A141E), 36);
}

TEST(Shapes, FrameAndInvertRect) {
  DibCanvas canvas(5, 5);
  const RECT r{0, 0, 5, 5};
  FrameRect(canvas.dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.CountOf(0), 16);
  InvertRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.CountOf(0), 9);
}

TEST(Shapes, PolygonFillsItsInside) {
  DibCanvas canvas(10, 10);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  const POINT square[4] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  Polygon(canvas.dc(), square, 4);
  EXPECT_EQ(canvas.CountOf(0), 36);
  EXPECT_EQ(canvas.At(2, 2), 0u);
  EXPECT_EQ(canvas.At(8, 8), 0xFFFFFFu);
}

TEST(Brushes, MonochromePatternTakesTextAndBackgroundColours) {
  // 8x8, WORD-aligned rows: alternate columns set.
  BYTE rows[16];
  for (int y = 0; y < 8; ++y) {
    rows[2 * y] = 0xAA;
    rows[2 * y + 1] = 0;
  }
  const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  const HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);
  DibCanvas canvas(4, 1);
  SetTextColor(canvas.dc(), RGB(255, 0, 0));
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  const RECT r{0, 0, 4, 1};
  FillRect(canvas.dc(), &r, brush);
  EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
  EXPECT_EQ(canvas.At(1, 0), 0xFF0000u);
  DeleteObject(brush);
}

TEST(Objects, StockAndStaleHandles) {
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN) << "stock objects survive deletion";
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(SelectObject(CreateCompatibleDC(0), 12345), 0u);
  LOGBRUSH lb;
  EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST(Objects, DeletedBrushFallsBackToTheDefault) {
  DibCanvas canvas(3, 3, RGB(0, 0, 0));
  const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(canvas.dc(), brush);
  DeleteObject(brush);
  Rectangle(canvas.dc(), 0, 0, 3, 3);
  EXPECT_EQ(canvas.At(1, 1), 0xFFFFFFu);
}

TEST(Objects, BitmapInUseCannotBeDeleted) {
  DibCanvas canvas(2, 2);
  EXPECT_FALSE(DeleteObject(canvas.bitmap()));
  const HDC other = CreateCompatibleDC(0);
  EXPECT_EQ(SelectObject(other, canvas.bitmap()), 0u) << "a bitmap lives in one DC at a time";
  DeleteDC(other);
}

TEST(Palettes, EntriesAndIndexColours) {
  alignas(LOGPALETTE) BYTE storage[sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)];
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage);
  logical->palVersion = 0x300;
  logical->palNumEntries = 3;
  PALETTEENTRY* e = logical->palPalEntry;
  e[0] = {0, 0, 0, 0};
  e[1] = {10, 20, 30, 0};
  e[2] = {200, 100, 50, 0};
  const HPALETTE palette = CreatePalette(logical);
  ASSERT_NE(palette, 0u);
  PALETTEENTRY out[3];
  EXPECT_EQ(GetPaletteEntries(palette, 1, 5, out), 2u);
  EXPECT_EQ(out[1].peRed, 200);
  DibCanvas canvas(2, 1);
  const HPALETTE old = SelectPalette(canvas.dc(), palette, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  RealizePalette(canvas.dc());
  SetPixel(canvas.dc(), 0, 0, PALETTEINDEX(2));
  SetPixel(canvas.dc(), 1, 0, PALETTERGB(1, 2, 3));
  EXPECT_EQ(canvas.At(0, 0), 0xC86432u);
  EXPECT_EQ(canvas.At(1, 0), 0x010203u);
  SelectPalette(canvas.dc(), old, FALSE);
  DeleteObject(palette);
  PALETTEENTRY system[256];
  EXPECT_EQ(GetSystemPaletteEntries(canvas.dc(), 0, 256, system), 256u);
  EXPECT_EQ(system[255].peRed, 255);
  EXPECT_EQ(system[255].peBlue, 255);
  EXPECT_EQ(system[0].peGreen, 0);
  EXPECT_EQ(system[249].peRed, 255);
  EXPECT_EQ(system[249].peGreen, 0);
}

TEST(DeviceCaps, ScreenValues) {
  DibCanvas canvas(1, 1);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), HORZRES), 800);
  EXPECT_NE(GetDeviceCaps(canvas.dc(), RASTERCAPS) & RC_STRETCHDIB, 0);
}

}  // namespace

namespace {

TEST(Curves, ArcFollowsItsEllipseCounterClockwise) {
  DibCanvas canvas(21, 21);
  // From the right-most point up to the top: the upper right quarter.
  Arc(canvas.dc(), 0, 0, 21, 21, 20, 10, 10, 0);
  EXPECT_EQ(canvas.At(20, 10), 0u);
  EXPECT_EQ(canvas.At(17, 3), 0u) << "on the upper right quarter";
  EXPECT_EQ(canvas.At(3, 17), 0xFFFFFFu) << "not on the lower left one";
  EXPECT_EQ(canvas.At(17, 17), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(10, 10), 0xFFFFFFu);
}

TEST(Curves, BezierPassesThroughItsEnds) {
  DibCanvas canvas(30, 30);
  const POINT points[4] = {{2, 2}, {2, 27}, {27, 27}, {27, 2}};
  EXPECT_TRUE(PolyBezier(canvas.dc(), points, 4));
  EXPECT_EQ(canvas.At(2, 2), 0u);
  EXPECT_EQ(canvas.At(27, 2), 0u);
  // The lowest point, halfway along, lies three quarters of the way down (y 20.75).
  EXPECT_TRUE(canvas.At(14, 21) == 0 || canvas.At(15, 21) == 0);
  EXPECT_EQ(RowOf(canvas, 22, 30, 0), std::string(30, '.'));
  EXPECT_FALSE(PolyBezier(canvas.dc(), points, 3)) << "one start point and three a curve";
}

TEST(ShapedRegions, MatchTheShapesTheyAreNamedAfter) {
  const HRGN ellipse = CreateEllipticRgn(1, 1, 11, 11);
  DibCanvas drawn(12, 12);
  SelectObject(drawn.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(drawn.dc(), 1, 1, 11, 11);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(PtInRegion(ellipse, x, y) != 0, drawn.At(x, y) == 0) << x << "," << y;
  RECT box;
  EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.bottom, 11);
  const HRGN rounded = CreateRoundRectRgn(0, 0, 10, 10, 4, 4);
  EXPECT_FALSE(PtInRegion(rounded, 0, 0));
  EXPECT_TRUE(PtInRegion(rounded, 5, 0));
  EXPECT_TRUE(PtInRegion(rounded, 5, 5));
  const POINT star[5] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
  const HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
  const HRGN winding = CreatePolygonRgn(star, 5, WINDING);
  EXPECT_FALSE(PtInRegion(alternate, 10, 11)) << "the middle of a star is outside by even-odd";
  EXPECT_TRUE(PtInRegion(winding, 10, 11));
  EXPECT_EQ(CreatePolygonRgn(star, 2, WINDING), 0u);
  for (HRGN r : {ellipse, rounded, alternate, winding}) DeleteObject(r);
}

}  // namespace

namespace {

TEST(HugeCoordinates, ShapesFarBeyondTheSurfaceCostOnlyWhatShows) {
  DibCanvas canvas(20, 10);
  MoveToEx(canvas.dc(), -1000000000, 5, nullptr);
  LineTo(canvas.dc(), 1000000000, 5);
  EXPECT_EQ(RowOf(canvas, 5, 20, 0), std::string(20, '#'));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(canvas.dc(), -1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(canvas.CountOf(0), 200) << "the middle of a giant ellipse covers everything";
  const POINT triangle[3] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}};
  Polygon(canvas.dc(), triangle, 3);
  EXPECT_EQ(CreateEllipticRgn(0, -1000000000, 10, 1000000000), 0u) << "too many rows for a region";
}

TEST(HugeCoordinates, CutLinesKeepTheirDashPhase) {
  DibCanvas canvas(40, 1);
  const HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
  SelectObject(canvas.dc(), pen);
  SetBkMode(canvas.dc(), TRANSPARENT);
  MoveToEx(canvas.dc(), -1000000, 0, nullptr);
  LineTo(canvas.dc(), 40, 0);
  std::string expected;
  for (int x = 0; x < 40; ++x) expected += (x + 1000000) % 24 < 18 ? '#' : '.';
  EXPECT_EQ(RowOf(canvas, 0, 40, 0), expected);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

}  // namespace
