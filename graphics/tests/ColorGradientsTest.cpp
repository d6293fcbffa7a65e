/*
 * Draws gradients into small in-memory canvases and reads single pixels back, so both the rounding
 * and the edges of the filled area are pinned down. A canvas usually starts filled with RGB(1, 2,
 * 3), and a pixel that still reads 0x010203 was not painted. Colours go in as COLORREF, with red
 * in the low byte, but At and CountOf use 0xRRGGBB, so RGB(255, 0, 0) reads back as 0xFF0000. The
 * last test leaves the canvas out and checks the lightness shift through the HLS conversion.
 */
#include <gtest/gtest.h>

#include "graphics/device/ColorGradients.h"
#include "graphics/device/ColorModel.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// Copies v into the three colour bytes, so Grey(64) is 0x404040. v must lie in 0 to 255, or it
// carries into the next byte.
constexpr std::uint32_t Grey(int v) { return std::uint32_t(v) * 0x010101u; }

TEST(ColorGradients, VerticalRowsStepTowardsTheSecondColour) {
  DibCanvas canvas(4, 4, RGB(1, 2, 3));
  // Three rows divide the range by four, so the last row stops one step short of the second
  // colour.
  VColorGradient(canvas.dc(), RGB(0, 0, 0), RGB(255, 255, 255), 0, 0, 4, 3);
  // Steps of 255 / 4 = 63.75: 0, 63.75, 127.5 rounded to even.
  EXPECT_EQ(canvas.At(0, 0), Grey(0));
  EXPECT_EQ(canvas.At(3, 1), Grey(64));
  EXPECT_EQ(canvas.At(2, 2), Grey(128));
  EXPECT_EQ(canvas.At(0, 3), 0x010203u) << "Bottom is exclusive";
}

TEST(ColorGradients, HorizontalColumnsStepTowardsTheSecondColour) {
  DibCanvas canvas(4, 2, RGB(1, 2, 3));
  HColorGradient(canvas.dc(), RGB(255, 0, 0), RGB(0, 0, 255), 0, 0, 3, 2);
  EXPECT_EQ(canvas.At(0, 1), 0xFF0000u);
  // Red falls to 191.25, which rounds to 191 (0xBF), and blue rises to 63.75, which rounds to 64
  // (0x40).
  EXPECT_EQ(canvas.At(1, 0), 0xBF0040u);  // 255 - 63.75, 63.75
  EXPECT_EQ(canvas.At(3, 0), 0x010203u);
}

TEST(ColorGradients, EmptyOrReversedRectanglesDrawNothing) {
  DibCanvas canvas(4, 4, RGB(1, 2, 3));
  // Top equals bottom here, the next call has top below bottom, and the third has left equal to
  // right.
  VColorGradient(canvas.dc(), 0, 0xFFFFFF, 0, 2, 4, 2);
  VColorGradient(canvas.dc(), 0, 0xFFFFFF, 0, 3, 4, 1);
  HColorGradient(canvas.dc(), 0, 0xFFFFFF, 3, 0, 3, 4);
  EXPECT_EQ(canvas.CountOf(0x010203), 16);
}

TEST(ColorGradients, ThreeColourGradientSplitsAtThePercent) {
  DibCanvas canvas(2, 100);
  VerticalGradient(canvas.dc(), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), 0, 0, 2, 100, 50);
  EXPECT_EQ(canvas.At(0, 50), 0x00FF00u) << "the second half starts at row 50";
  EXPECT_NE(canvas.At(0, 49), 0x00FF00u);

  DibCanvas across(100, 1);
  // The middle colour is white, so the column where the second part starts must show it unmixed.
  HorizontalGradient(across.dc(), 0, 0xFFFFFF, 0, 0, 0, 100, 1, 25);
  EXPECT_EQ(across.At(25, 0), Grey(255)) << "round(25 x 101 / 100) = 25";
}

TEST(ColorGradients, MultiGradientNeedsFiveColours) {
  const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                             RGB(0, 255, 255)};
  const LONG percents[] = {25, 50, 75};
  DibCanvas four(100, 1, RGB(1, 2, 3));
  // One colour too few must stop the percent and the position variant alike, before either paints
  // a pixel.
  HorizontalMultiGradient(four.dc(), colors, percents, 4, 0, 0, 100, 1);
  VerticalMultiGradientPos(four.dc(), colors, percents, 4, 0, 0, 100, 1);
  EXPECT_EQ(four.CountOf(0x010203), 100);

  DibCanvas five(100, 1, RGB(1, 2, 3));
  // The three percents place colours 1 to 3, while colours 0 and 4 belong to the two ends. At a
  // width of 100 a percent is also a column number.
  HorizontalMultiGradient(five.dc(), colors, percents, 5, 0, 0, 100, 1);
  EXPECT_EQ(five.At(0, 0), 0xFF0000u);
  EXPECT_EQ(five.At(25, 0), 0x00FF00u);
  EXPECT_EQ(five.At(50, 0), 0x0000FFu);
  EXPECT_EQ(five.At(75, 0), 0xFFFF00u);
  EXPECT_NE(five.At(99, 0), 0x010203u);
}

TEST(ColorGradients, VerticalMultiGradientsUsePercentsOrPositions) {
  // As COLORREF values these are black, red, green, blue and white, so colors[1] = 0xFF reads back
  // as 0xFF0000.
  const COLORREF colors[] = {0, 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF};
  const LONG percents[] = {10, 20, 30};
  const LONG positions[] = {5, 7, 9};
  DibCanvas byPercent(1, 50), byPosition(1, 50);
  VerticalMultiGradient(byPercent.dc(), colors, percents, 5, 0, 0, 1, 50);
  VerticalMultiGradientPos(byPosition.dc(), colors, positions, 5, 0, 0, 1, 50);
  EXPECT_EQ(byPercent.At(0, 5), 0xFF0000u) << "red starts at round(50 x 10 / 100)";
  EXPECT_EQ(byPosition.At(0, 7), 0x00FF00u);
  EXPECT_EQ(byPosition.At(0, 9), 0x0000FFu);
}

TEST(ColorGradients, HugeRectanglesDrawOnlyWhatShows) {
  // The width kMax - kMin is 4294967295, which does not fit a signed 32-bit value. kMin is written
  // as a subtraction because the literal 0x80000000 would be unsigned.
  constexpr LONG kMin = -0x7FFFFFFF - 1, kMax = 0x7FFFFFFF;
  DibCanvas canvas(8, 8, RGB(1, 2, 3));
  VColorGradient(canvas.dc(), 0, 0xFFFFFF, kMin, kMin, kMax, kMax);
  HColorGradient(canvas.dc(), 0, 0xFFFFFF, kMin, kMin, kMax, kMax);
  VerticalGradient(canvas.dc(), 0, 0xFF, 0xFFFF, kMin, kMin, kMax, kMax, kMax);
  const COLORREF colors[5] = {0, 1, 2, 3, 4};
  // The percents are out of range and out of order on purpose.
  const LONG percents[3] = {kMax, kMin, 50};
  HorizontalMultiGradient(canvas.dc(), colors, percents, 5, kMin, kMin, kMax, kMax);
  EXPECT_EQ(canvas.CountOf(0x010203), 0);
  // The rows that show carry the colours the whole gradient gives them.
  DibCanvas part(1, 4), whole(1, 8);
  // The rectangle is 8 rows high but starts at -4, so canvas row 0 is gradient row 4. Clipping
  // must not restart the gradient at the first visible row.
  VColorGradient(part.dc(), 0, 0xFFFFFF, 0, -4, 1, 4);
  VColorGradient(whole.dc(), 0, 0xFFFFFF, 0, 0, 1, 8);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(part.At(0, y), whole.At(0, y + 4));
}

TEST(ColorGradients, NullTablesDrawNothing) {
  DibCanvas canvas(10, 1, RGB(1, 2, 3));
  // The count passed below is a valid five, so only the null table can be the reason that nothing
  // is drawn.
  const COLORREF colors[5] = {};
  const LONG values[3] = {};
  HorizontalMultiGradient(canvas.dc(), nullptr, values, 5, 0, 0, 10, 1);
  HorizontalMultiGradient(canvas.dc(), colors, nullptr, 5, 0, 0, 10, 1);
  HorizontalMultiGradientPos(canvas.dc(), colors, nullptr, 5, 0, 0, 10, 1);
  EXPECT_EQ(canvas.CountOf(0x010203), 10);
}

TEST(ColorGradients, ChangeColorLightShiftsTheLightness) {
  INT h, l, s;
  // A shift of 300 is more than the scale holds, so the lightness stops at 255. The shift of -300
  // stops at black.
  RGBtoHLS(ChangeColorLight(RGB(100, 150, 200), 300), h, l, s);
  EXPECT_EQ(l, 255);
  EXPECT_EQ(ChangeColorLight(RGB(100, 150, 200), -300), 0u);
  // A shift of zero still goes through HLS and back: 149, 150, 122 is the hue, lightness and
  // saturation of this colour.
  EXPECT_EQ(ChangeColorLight(RGB(100, 150, 200), 0), HLStoRGB(149, 150, 122));
  RGBtoHLS(ChangeColorLight(RGB(128, 128, 128), 20), h, l, s);
  EXPECT_EQ(l, 148);
}

}  // namespace
