/*
 * Checks the two colour-table effects: TBrightObj, which lightens or darkens entries, and
 * TAniPaletteObj, which rotates a range of them. Level arithmetic and clamping are tested on bare
 * objects, while drawing and changes to a picture's table use a picture placed in a test scene.
 * The two differ in a way the tests pin down: brightening leaves the shared table as it was after
 * drawing, whereas rotation rewrites the picture's own table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "scenes/effects/PaletteObjects.h"
#include "scenes/effects/tests/EffectTesting.h"

namespace vxscene {
namespace {

using testing::OnPicture;
using testing::TTestScene;

// The 7 in the reserved byte is a marker that shows whether an effect touches more than the three
// colour channels.
RGBQUAD Grey(int v) { return RGBQUAD{BYTE(v), BYTE(v), BYTE(v), 7}; }

TEST(BrightObj, TheLevelIsTheLowByteOfTheMagnitude) {
  const struct {
    // 300 is 256 + 44, so only 44 counts; the sign picks the direction. The 40 and 215 rows sit
    // exactly on the ends, where one step too many would wrap a byte.
    int Current, Before, After;
  } cases[] = {
      {300, 100, 144},  // |300| & 0xFF = 44, brightened
      {-300, 100, 56},  // darkened by 44
      {-40, 40, 0},     // a channel equal to the level darkens to 0
      {40, 215, 255},   // 255 - level brightens to 255
      {0, 90, 90},
  };
  for (const auto& c : cases) {
    TBrightObj bright;
    bright.CurrentIndex = std::int16_t(c.Current);
    RGBQUAD colors[256];
    for (RGBQUAD& color : colors) color = Grey(c.Before);
    bright.ApplyLevel(colors);
    // Entry 9 stands for the whole table, as all entries start equal and the mask is left at its
    // default.
    EXPECT_EQ(colors[9].rgbGreen, c.After) << c.Current;
    EXPECT_EQ(colors[9].rgbReserved, 7);
  }
}

TEST(BrightObj, OnlyEntriesOfTheMaskChange) {
  TBrightObj bright;
  bright.CurrentIndex = 10;
  bright.EntryMask.fill(0);
  bright.EntryMask[0] = 1;
  RGBQUAD colors[256];
  for (RGBQUAD& color : colors) color = Grey(50);
  bright.ApplyLevel(colors);
  // Besides the one selected entry, its direct neighbour and the last entry are checked, to catch
  // a mask read at the wrong place.
  EXPECT_EQ(colors[0].rgbRed, 60);
  EXPECT_EQ(colors[1].rgbRed, 50);
  EXPECT_EQ(colors[255].rgbBlue, 50);
}

TEST(BrightObj, DrawingShowsTheLevelAndLeavesTheSharedTableAsItWas) {
  TTestScene t;
  auto* bright = OnPicture<TBrightObj>(t, testing::SolidPicture8(2, 2, 100));
  bright->CurrentIndex = 300;
  RGBQUAD before[256];
  // A copy is needed: keeping just the DibPal pointer would compare the table with itself.
  std::memcpy(before, bright->Picture()->DibPal, sizeof(before));
  bright->Draw();
  EXPECT_EQ(t.Pixel(0, 0), 0x909090u);  // 100 + 44
  EXPECT_EQ(std::memcmp(before, bright->Picture()->DibPal, sizeof(before)), 0);
}

TEST(BrightObj, AnInactiveObjectNeverChangesTheSharedPicture) {
  TTestScene t;
  auto* bright = OnPicture<TBrightObj>(t, testing::SolidPicture8(2, 2, 100));
  // A level other than 0, so that any brightening applied by mistake would show in the table.
  bright->CurrentIndex = 50;
  bright->Active = 0;
  RGBQUAD before[256];
  std::memcpy(before, bright->Picture()->DibPal, sizeof(before));
  for (int i = 0; i < 5; ++i) bright->Step();
  EXPECT_EQ(std::memcmp(before, bright->Picture()->DibPal, sizeof(before)), 0);
  EXPECT_EQ(bright->CurrentIndex, 50);
}

TEST(BrightObj, TheLevelSwingsBetweenItsBounds) {
  TBrightObj bright;
  bright.MinIndex = -100, bright.MaxIndex = 100, bright.Increasement = 10, bright.CurrentIndex = 70;
  std::vector<int> levels;
  for (int i = 0; i < 6; ++i) {
    bright.Step();
    levels.push_back(bright.CurrentIndex);
  }
  // Reaching the bound turns the step, so 100 appears once and 90 follows. No picture is attached,
  // which shows that the level moves without one.
  EXPECT_EQ(levels, (std::vector<int>{80, 90, 100, 90, 80, 70}));
  bright.Return = 0;
  bright.CurrentIndex = 90;
  // The swing above left the step at -10, so it is set back to rising. 90 + 10 reaches the upper
  // bound, and that is enough to restart.
  bright.Increasement = 10;
  bright.Step();
  EXPECT_EQ(bright.CurrentIndex, -100);  // a rising level restarts at MinIndex
}

TEST(AniPaletteObj, RotatesItsRangeByOnePlaceATick) {
  TTestScene t;
  auto* cycle = OnPicture<TAniPaletteObj>(t, testing::SolidPicture8(2, 2));
  cycle->FirstIndex = 16, cycle->LastIndex = 31;
  cycle->Step();
  const RGBQUAD* colors = cycle->Picture()->DibPal;
  // Each entry of the test picture's table starts with its own index as red, so the values tell
  // where a colour came from. Entries 16 to 30 take their upper neighbour's colour, 31 takes that
  // of 16, and 15 and 32 prove that the range ends are inclusive and nothing outside moves.
  EXPECT_EQ(colors[15].rgbRed, 15);
  EXPECT_EQ(colors[16].rgbRed, 17);
  EXPECT_EQ(colors[30].rgbRed, 31);
  EXPECT_EQ(colors[31].rgbRed, 16);
  EXPECT_EQ(colors[32].rgbRed, 32);
}

TEST(AniPaletteObj, AnEmptyOrBackwardRangeChangesNothing) {
  // A range of one entry has nothing to rotate, and a backward one must not be swapped into 10 to
  // 30.
  for (auto [first, last] : {std::pair{20, 20}, std::pair{30, 10}}) {
    TTestScene t;
    auto* cycle = OnPicture<TAniPaletteObj>(t, testing::SolidPicture8(2, 2));
    cycle->FirstIndex = std::int16_t(first), cycle->LastIndex = std::int16_t(last);
    cycle->Step();
    // ASSERT stops at the first wrong entry rather than reporting up to 256 of them.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(cycle->Picture()->DibPal[i].rgbRed, i) << first;
  }
}

TEST(AniPaletteObj, RefreshClampsTheRangeToTheTable) {
  TAniPaletteObj cycle;
  cycle.FirstIndex = -5, cycle.LastIndex = 900;
  cycle.Refresh();
  EXPECT_EQ(cycle.FirstIndex, 0);
  EXPECT_EQ(cycle.LastIndex, 255);
}

// Colour-table effects change nothing of a picture without a table: its
// pixels stay, and so does what it draws.
TEST(ColorEffects, ATruecolourPictureKeepsItsColours) {
  // Three different channel values, so a swapped or shifted channel would not go unnoticed.
  constexpr COLORREF kColor = RGB(0x30, 0x20, 0x10);
  TTestScene t;
  auto* cycle = OnPicture<TAniPaletteObj>(t, testing::AlphaPicture24(2, 2, kColor, 255));
  cycle->FirstIndex = 0, cycle->LastIndex = 255;
  cycle->Step();
  EXPECT_EQ(cycle->Picture()->GetPixelEx(1, 1), kColor);
  auto* bright = OnPicture<TBrightObj>(t, testing::AlphaPicture24(2, 2, kColor, 255));
  bright->CurrentIndex = 50;
  bright->Step();
  bright->Draw();
  EXPECT_EQ(bright->Picture()->GetPixelEx(1, 1), kColor);
  // The same picture drawn by a plain object serves as the reference, so the test need not know
  // how the alpha picture is blended. The last check rules out a match between two pixels that
  // were both left at 0.
  TTestScene plain;
  OnPicture<TAnimateObj>(plain, testing::AlphaPicture24(2, 2, kColor, 255))->Draw();
  EXPECT_EQ(t.Pixel(1, 1), plain.Pixel(1, 1));
  EXPECT_NE(t.Pixel(1, 1), 0u);
}

}  // namespace
}  // namespace vxscene
