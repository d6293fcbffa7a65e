/*
 * Draws shapes on small canvases and compares rows, pixels or colour counts with the expected
 * picture. RowOf turns a row into text with '#' where a pixel has the given colour, so a failure
 * shows the shape itself. The second group uses coordinates far outside the surface and checks
 * that visible pixels and dash positions stay exact. Created pens and brushes are swapped for
 * stock objects before they are deleted.
 */
#include <gtest/gtest.h>

#include <string>

#include "testsupport/platform/DibCanvas.h"

namespace {

TEST(Shapes, RectangleHasPenEdgeAndBrushInside) {
  DibCanvas canvas(8, 8);
  const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(canvas.dc(), brush);
  // The box excludes its right and bottom edges: columns 1..5 and rows 1..4 are covered.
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
  // The box spans 5 x 4 pixels; without a pen the last column and row are dropped.
  EXPECT_EQ(canvas.CountOf(0), 4 * 3);
}

TEST(Shapes, InsideFramePenStaysInsideTheBox) {
  DibCanvas canvas(10, 10);
  // An ordinary pen this wide would be centred on the edge and spill out of the box; this style
  // moves the whole 3 pixels inward.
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
    // Mirroring each row and comparing row y with row 11 - y tests both axes, since the box 1..11
    // is centred in 12 pixels.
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
  // The dash is 18 pixels on and 6 off, so 30 pixels show one full period and 6 pixels of the
  // next.
  EXPECT_EQ(RowOf(canvas, 0, 30, 0), "##################......######");
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Shapes, FocusRectTwiceRestores) {
  DibCanvas canvas(6, 6, RGB(10, 20, 30));
  const RECT r{0, 0, 6, 6};
  DrawFocusRect(canvas.dc(), &r);
  // Every second border pixel is inverted: 0x0A141E becomes 0xF5EBE1. A second call inverts the
  // same pixels back.
  EXPECT_EQ(RowOf(canvas, 0, 6, 0xF5EBE1), "#.#.#.");
  EXPECT_EQ(canvas.At(2, 2), 0x0A141Eu);
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.CountOf(0x0A141E), 36);
}

TEST(Shapes, FrameAndInvertRect) {
  DibCanvas canvas(5, 5);
  const RECT r{0, 0, 5, 5};
  FrameRect(canvas.dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  // The border of a 5 x 5 square is 25 - 9 = 16 pixels. Inverting swaps black and white, which
  // leaves the 9 inner ones black.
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
  // Without a pen the fill covers 2..8 with the far edges excluded, 6 * 6 pixels.
  EXPECT_EQ(canvas.CountOf(0), 36);
  EXPECT_EQ(canvas.At(2, 2), 0u);
  EXPECT_EQ(canvas.At(8, 8), 0xFFFFFFu);
}

TEST(Shapes, PolyPolygonFillsTogetherByFillMode) {
  // A square with a square inside: the inner one is a hole by the
  // alternate rule and filled by winding (both run the same way).
  const POINT points[8] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {3, 3}, {7, 3}, {7, 7}, {3, 7}};
  const INT counts[2] = {4, 4};
  for (const int mode : {ALTERNATE, WINDING}) {
    DibCanvas canvas(10, 10);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(canvas.dc(), mode);
    EXPECT_TRUE(PolyPolygon(canvas.dc(), points, counts, 2));
    // The outer square has 8 * 8 pixels and the inner one 4 * 4.
    EXPECT_EQ(canvas.CountOf(0), mode == ALTERNATE ? 64 - 16 : 64);
  }
  DibCanvas canvas(10, 10);
  // A polygon of one point makes the whole call fail, even though the first is valid.
  const INT tooFew[2] = {4, 1};
  EXPECT_FALSE(PolyPolygon(canvas.dc(), points, tooFew, 2));
  EXPECT_FALSE(PolyPolygon(canvas.dc(), points, counts, 0));
}

}  // namespace

namespace {

TEST(HugeCoordinates, SegmentsBesideTheAreaKeepTheDashPhase) {
  DibCanvas canvas(40, 1);
  const HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
  SelectObject(canvas.dc(), pen);
  SetBkMode(canvas.dc(), TRANSPARENT);
  // The first segment lies wholly left of the surface.
  const POINT points[3] = {{-100, 0}, {-60, 0}, {40, 0}};
  Polyline(canvas.dc(), points, 3);
  std::string expected;
  // Pixel x lies x + 100 along the polyline, whose period is 24. Pixel 0 is thus at phase 100 % 24
  // = 4; starting the count at the second segment would give 60 % 24 = 12.
  for (int x = 0; x < 40; ++x) expected += (x + 100) % 24 < 18 ? '#' : '.';
  EXPECT_EQ(RowOf(canvas, 0, 40, 0), expected);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(HugeCoordinates, ShapesFarBeyondTheSurfaceCostOnlyWhatShows) {
  DibCanvas canvas(20, 10);
  // The ends are 2,000,000,000 apart, which just fits a signed 32-bit integer, but products of
  // such lengths do not.
  MoveToEx(canvas.dc(), -1000000000, 5, nullptr);
  LineTo(canvas.dc(), 1000000000, 5);
  EXPECT_EQ(RowOf(canvas, 5, 20, 0), std::string(20, '#'));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(canvas.dc(), -1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(canvas.CountOf(0), 200) << "the middle of a giant ellipse covers everything";
  const POINT triangle[3] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}};
  // No pixel is checked after this; the call only has to return in reasonable time.
  Polygon(canvas.dc(), triangle, 3);
  // Unlike drawing, a region has no surface to be cut to, so two billion rows are refused with a
  // null handle.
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
  // Cutting the line at the surface must not restart the dash: 1000000 % 24 is 16, so two dash
  // pixels remain before the first gap.
  for (int x = 0; x < 40; ++x) expected += (x + 1000000) % 24 < 18 ? '#' : '.';
  EXPECT_EQ(RowOf(canvas, 0, 40, 0), expected);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

}  // namespace
