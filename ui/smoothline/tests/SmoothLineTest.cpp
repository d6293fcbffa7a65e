#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/headless/Headless.h"
#include "testsupport/platform/DibCanvas.h"
#include "ui/smoothline/SmoothLine.h"

namespace {

// The red channel of a black line drawn on white, row by row.
std::vector<std::vector<int>> RedRows(const DibCanvas& canvas, int width, int height) {
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(height),
                                     std::vector<int>(static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rows[std::size_t(y)][std::size_t(x)] = int(canvas.At(x, y) >> 16);
  return rows;
}

class SmoothLineTest : public ::testing::Test {
 protected:
  SmoothLineTest() { vxheadless::Install(); }
};

// Width 1: the start dot (coverage 1 - (d - 0.09) / 1.5 at distance d),
// then each column with coverage 1 - (d - 0.09) / 1.25 at perpendicular
// distance d: 1 on the line, 0.272 one pixel off (255 - round(255 x 0.272)
// = 186), nothing two off; the last column is not drawn.
TEST_F(SmoothLineTest, AFlatLinePinsTheCoverageRule) {
  DibCanvas canvas(14, 11);
  MoveToEx(canvas.dc(), 2, 5, nullptr);
  SmoothLineTo(canvas.dc(), 12, 5, RGB(0, 0, 0), 1);
  const std::vector<std::vector<int>> golden = {
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {255, 225, 113, 164, 186, 186, 186, 186, 186, 186, 186, 186, 255, 255},
      {255, 155, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255},
      {255, 225, 113, 164, 186, 186, 186, 186, 186, 186, 186, 186, 255, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
  };
  EXPECT_EQ(RedRows(canvas, 14, 11), golden);
  POINT position;
  GetCurrentPositionEx(canvas.dc(), &position);
  EXPECT_EQ(position.x, 12);
  EXPECT_EQ(position.y, 5);
}

// A steep line walks the rows (the last one, 10, is not drawn) with the
// coverage taken across the line.
TEST_F(SmoothLineTest, ASteepLinePinsTheCoverageRule) {
  DibCanvas canvas(9, 12);
  MoveToEx(canvas.dc(), 4, 1, nullptr);
  SmoothLineTo(canvas.dc(), 6, 10, RGB(0, 0, 0), 1);
  const std::vector<std::vector<int>> golden = {
      {255, 255, 255, 225, 155, 225, 255, 255, 255}, {255, 255, 255, 110, 0, 110, 255, 255, 255},
      {255, 255, 255, 199, 16, 120, 255, 255, 255},  {255, 255, 255, 255, 70, 92, 255, 255, 255},
      {255, 255, 255, 255, 114, 48, 247, 255, 255},  {255, 255, 255, 255, 159, 4, 203, 255, 255},
      {255, 255, 255, 255, 203, 4, 159, 255, 255},   {255, 255, 255, 255, 247, 48, 114, 255, 255},
      {255, 255, 255, 255, 255, 92, 70, 255, 255},   {255, 255, 255, 255, 255, 137, 26, 225, 255},
      {255, 255, 255, 255, 255, 255, 255, 255, 255}, {255, 255, 255, 255, 255, 255, 255, 255, 255},
  };
  EXPECT_EQ(RedRows(canvas, 9, 12), golden);
}

TEST_F(SmoothLineTest, OtherRasterModesAndANullPenDrawNothing) {
  for (const bool nullPen : {false, true}) {
    DibCanvas canvas(12, 12);
    const HPEN pen = CreatePen(nullPen ? PS_NULL : PS_SOLID, 1, 0);
    const HGDIOBJ old = SelectObject(canvas.dc(), pen);
    SetROP2(canvas.dc(), nullPen ? R2_COPYPEN : R2_XORPEN);
    MoveToEx(canvas.dc(), 1, 1, nullptr);
    SmoothLineTo(canvas.dc(), 10, 6, RGB(0, 0, 0), 2);
    EXPECT_EQ(canvas.CountOf(0xFFFFFF), 144) << nullPen;
    POINT position;
    GetCurrentPositionEx(canvas.dc(), &position);
    EXPECT_EQ(position.x, 1) << nullPen;
    EXPECT_EQ(GetROP2(canvas.dc()), nullPen ? R2_COPYPEN : R2_XORPEN);
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
  }
}

// NOT copy blends towards the complement; merge adds the covered colour
// (white stays white, so it draws on black here); the mode comes back.
TEST_F(SmoothLineTest, RasterModesMixByChannel) {
  DibCanvas notCopy(10, 10);
  SetROP2(notCopy.dc(), R2_NOTCOPYPEN);
  MoveToEx(notCopy.dc(), 1, 5, nullptr);
  SmoothLineTo(notCopy.dc(), 9, 5, RGB(255, 255, 0), 1);
  EXPECT_EQ(notCopy.At(5, 5), 0x0000FFu);
  EXPECT_EQ(GetROP2(notCopy.dc()), R2_NOTCOPYPEN);
  DibCanvas merge(10, 10, RGB(0, 0, 0));
  SetROP2(merge.dc(), R2_MERGEPEN);
  MoveToEx(merge.dc(), 1, 5, nullptr);
  SmoothLineTo(merge.dc(), 9, 5, RGB(200, 0, 0), 1);
  EXPECT_EQ(merge.At(5, 5), 0xC80000u);
  EXPECT_EQ(merge.At(5, 4), std::uint32_t(54) << 16);  // round(200 x 0.272)
}

// Dashes: the first counter runs 2, 3, ... 20, 1 before the columns, and
// columns whose counter is 11 or more are skipped.
TEST_F(SmoothLineTest, TheDashPatternSkipsColumns) {
  DibCanvas canvas(40, 6);
  const HPEN pen = CreatePen(PS_DASH, 1, 0);
  const HGDIOBJ old = SelectObject(canvas.dc(), pen);
  MoveToEx(canvas.dc(), 0, 3, nullptr);
  SmoothLineTo(canvas.dc(), 39, 3, RGB(0, 0, 0), 1);
  std::string pattern;
  for (int x = 3; x < 39; ++x) pattern += canvas.At(x, 3) == 0 ? '#' : '.';
  EXPECT_EQ(pattern, "######..........##########..........");
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
}

TEST_F(SmoothLineTest, ADotIsRoundAndReadsTheMode) {
  DibCanvas canvas(12, 12);
  SmoothDot(canvas.dc(), 6, 6, RGB(0, 0, 0), 2);
  EXPECT_EQ(canvas.At(6, 6), 0u);
  // One pixel off: 1 - (1 - 1.02 + 0.42) / 1.5 = 0.733, so 255 - 187.
  EXPECT_EQ(canvas.At(6, 7), 0x444444u);
  EXPECT_EQ(canvas.At(6, 4) >> 16, canvas.At(8, 6) >> 16);
  EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
  DibCanvas xorCanvas(12, 12);
  SetROP2(xorCanvas.dc(), R2_XORPEN);
  SmoothDot(xorCanvas.dc(), 6, 6, RGB(0, 0, 0), 2);
  EXPECT_EQ(xorCanvas.CountOf(0xFFFFFF), 144);
}

// Lines and dots reaching past the canvas draw on it what a canvas holding
// them whole shows in the same place, dashes included.
TEST_F(SmoothLineTest, ShapesPastTheCanvasDrawItsPartAlone) {
  constexpr int kWidth = 30, kHeight = 20, kBorder = 300;
  const struct {
    const char* name;
    POINT from, to;
    int width;
    UINT style;
  } cases[] = {
      {"flat from the left", {-250, 3}, {25, 12}, 1, PS_SOLID},
      {"flat and dashed", {-233, 17}, {280, -9}, 2, PS_DASHDOT},
      {"steep from above", {4, -270}, {21, 260}, 3, PS_DASH},
      {"steep upwards", {26, 250}, {-5, -240}, 1, PS_DOT},
      {"wide", {-100, -40}, {120, 70}, 9, PS_SOLID},
  };
  for (const auto& c : cases) {
    DibCanvas small(kWidth, kHeight), large(kWidth + 2 * kBorder, kHeight + 2 * kBorder);
    for (auto [canvas, shift] : {std::pair{&small, 0}, std::pair{&large, kBorder}}) {
      const HPEN pen = CreatePen(int(c.style), 1, 0);
      const HGDIOBJ old = SelectObject(canvas->dc(), pen);
      MoveToEx(canvas->dc(), c.from.x + shift, c.from.y + shift, nullptr);
      SmoothLineTo(canvas->dc(), c.to.x + shift, c.to.y + shift, RGB(0, 0, 0), c.width);
      SelectObject(canvas->dc(), old);
      DeleteObject(pen);
    }
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(small.At(x, y), large.At(x + kBorder, y + kBorder)) << c.name << " at " << x << "," << y;
  }
}

// The far end of the scene player's hostile lines: each returns at once.
TEST_F(SmoothLineTest, LinesToFarPointsAndHugePensReturn) {
  DibCanvas canvas(80, 60);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  SmoothLineTo(canvas.dc(), 2147483647, 5, RGB(0, 0, 0), 5);
  EXPECT_EQ(canvas.At(40, 0), 0u);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  SmoothLineTo(canvas.dc(), 10, 10, RGB(0, 0, 255), 32767);
  EXPECT_EQ(canvas.CountOf(0xFF), 80 * 60);
  SmoothDot(canvas.dc(), -2147483647, 2147483647, RGB(0, 0, 0), 32767);
  EXPECT_EQ(canvas.CountOf(0xFF), 80 * 60);
}

}  // namespace
