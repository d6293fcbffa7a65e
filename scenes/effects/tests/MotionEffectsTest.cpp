/*
 * Sets up single effect objects, steps and draws them, and compares the outcome with sequences,
 * digit pictures and checksums fixed in advance. Nearly every test makes its own TTestScene, puts
 * an object on a small picture, sets the public fields that matter and leaves the rest at the
 * class defaults, so many expected numbers rest on those defaults. Step moves the state and Draw
 * writes to the back buffer, which has to be cleared between frames that are compared pixel by
 * pixel. The last part checks which property codes the classes list and how they cut values.
 */
#include <gtest/gtest.h>

#include "scenes/core/PropertyTable.h"
#include "scenes/effects/ParticleObj.h"
#include "scenes/effects/PerspectiveObjects.h"
#include "scenes/effects/RotateObjects.h"
#include "scenes/effects/ScaleObjects.h"
#include "scenes/effects/ScrollObjects.h"
#include "scenes/effects/StarObjects.h"
#include "scenes/effects/WaveObjects.h"
#include "scenes/effects/tests/EffectTesting.h"

namespace vxscene {
namespace {

using testing::DigitPicture;
using testing::DigitRows;
using testing::OnPicture;
using testing::TTestScene;
using Rows = std::vector<std::string>;

// The starting phase comes first, so the result holds steps + 1 entries and callers ask for one
// step fewer than they expect entries.
std::vector<int> Phases(TDibDistortObj& wave, int steps) {
  std::vector<int> phases{wave.Phase};
  for (int i = 0; i < steps; ++i) {
    wave.Step();
    phases.push_back(wave.Phase);
  }
  return phases;
}

// With the default MaxPoint of 10 the phase may stand on 10 itself. Anything past it becomes 0 and
// not the remainder: 9 + 3 = 12 gives 0, not 1 or 2.
TEST(DibDistortObj, ThePhaseWrapsToZeroPastMaxPoint) {
  const struct {
    int Increasement;
    std::vector<int> Phases;
  } cases[] = {
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}},
      {3, {0, 3, 6, 9, 0, 3}},
  };
  for (const auto& c : cases) {
    TTestScene t;
    auto* wave = OnPicture<TDibDistortY>(t, testing::SolidPicture8(4, 4));
    wave->RegionRight = wave->RegionBottom = 100;
    wave->LineIncreasement = std::uint16_t(c.Increasement);
    EXPECT_EQ(Phases(*wave, int(c.Phases.size()) - 1), c.Phases) << c.Increasement;
  }
}

TEST(DibDistortObj, ALargeStepNeverMakesTheLastPhaseWrapNegative) {
  TTestScene t;
  auto* wave = OnPicture<TDibDistortY>(t, testing::SolidPicture8(4, 4));
  wave->SetProp(PROP_MAXPOINT, 30000, {});
  // The property is clamped to the last index of the wave table, 1024.
  EXPECT_EQ(wave->MaxPoint, kOffsetTableSize - 1);
  wave->Phase = 1000;
  // 1000 + 40000 = 41000 does not fit into a signed 16-bit phase; cut too early it would be
  // -24536, which is not past MaxPoint and would index in front of the table. The comparison must
  // therefore come before the narrowing.
  wave->SetProp(PROP_LINEINCREASEMENT, 40000, {});
  wave->Step();
  EXPECT_EQ(wave->Phase, 0);
}

// Line i of the picture is shifted by Wave[Phase + i]: rows move right, columns move down. With
// the phase at 0 the shifts are 0, 1, 2, which gives the staircase in the expected rows.
TEST(DibDistortObj, RowsShiftByTheWaveAndLinesPastTheTableStayUndrawn) {
  const Rows picture = {"12", "34", "56"};
  struct Case {
    const char* Name;
    bool Columns;
    int Phase;
    BYTE DrawMode;
    Rows Expected;
  };
  const Case cases[] = {
      {"rows", false, 0, 0, {"12...", ".34..", "..56."}},
      {"columns", true, 0, 0, {"1....", "32...", "54...", ".6..."}},
      // Phase 1023: only rows 0 and 1 find an entry of the table.
      {"table end", false, 1023, 0, {"...12", "....3", "....."}},
      {"mode 3", false, 0, 3, {".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    TTestScene t;
    // The cast on one branch gives both branches a common pointer type, which the conditional
    // operator needs.
    TDibDistortObj* wave =
        c.Columns ? static_cast<TDibDistortObj*>(OnPicture<TDibDistortX>(t, DigitPicture(picture)))
                  : OnPicture<TDibDistortY>(t, DigitPicture(picture));
    for (int i = 0; i < kOffsetTableSize; ++i) wave->Wave[i] = SHORT(i % 1000);
    // The last two entries get small shifts that stay visible. At phase 1023 row 0 moves by 3 and
    // row 1 by 4, so only its first digit falls into the five columns compared; row 2 would need
    // entry 1025 and is left out.
    wave->Wave[1023] = 3;
    wave->Wave[1024] = 4;
    wave->Phase = std::int16_t(c.Phase);
    wave->SetDrawMode(c.DrawMode);
    testing::ClearBuffer(t);
    wave->Draw();
    Rows expected = c.Expected;
    for (std::string& row : expected) row.resize(5, '.');
    EXPECT_EQ(DigitRows(t, 5, int(expected.size())), expected) << c.Name;
  }
}

TEST(DibDistortObj, LeavingTheRegionBouncesOrRestarts) {
  TTestScene t;
  auto* wave = OnPicture<TDibDistortY>(t, testing::SolidPicture8(4, 4));
  wave->XPos = 10;
  wave->RegionRight = 11;
  wave->RegionBottom = 40;
  wave->DX = 2;
  wave->Flip = 1;
  // Moving from 10 by 2 passes the right limit of 11, and Return is on by default, so the motion
  // turns. FlipX takes over the new DX with its size, -2, and not just a sign.
  wave->Step();
  EXPECT_EQ(wave->DX, -2);
  EXPECT_EQ(wave->FlipX, -2);
  // With Return off, the same exit puts the object back at FromX instead of turning it.
  wave->Return = 0;
  wave->FromX = 3;
  wave->DX = 5;
  wave->Step();
  EXPECT_EQ(wave->XPos, 3);
}

TEST(PerspectiveObj, ColumnsStretchBetweenTheEdgesUpToTheClipLimit) {
  TTestScene t;
  auto* band = OnPicture<TPerspectYObj>(t, DigitPicture({"12", "34"}));
  for (int d = 0; d < kOffsetTableSize; ++d) {
    // Edges holds both tables in one array: the near edge in the first half, the far edge from
    // kOffsetTableSize on. Their distance at a column gives the height there, 4 rows for a picture
    // of 2.
    band->Edges[d] = SHORT(d);                         // near edge: y = column
    band->Edges[kOffsetTableSize + d] = SHORT(d + 4);  // four rows: 200 percent
  }
  band->XPos = 1;
  band->RegionRight = 2;  // column 2 is past the clip limit
  testing::ClearBuffer(t);
  // The limit is exclusive. Picture column 0 appears at screen column 1, while column 1 with its
  // digits 2 and 4 is due at screen column 2 and must be missing.
  band->Draw();
  // Column 0 stretched to 200 percent below row 1 of column 1.
  EXPECT_EQ(DigitRows(t, 4, 8), (Rows{"....", "....", "....", ".1..", ".1..", ".3..", ".3..", ".3.."}));
}

TEST(PerspectiveObj, PicturesItCannotStretchDrawNothing) {
  TTestScene t;
  auto* truecolor = OnPicture<TPerspectYObj>(t, testing::AlphaPicture24(4, 4, 0xFFFFFF, 255));
  truecolor->Draw();
  // An untouched scene serves as the reference, so this relies on two new scenes starting with
  // equal buffers.
  EXPECT_EQ(testing::BufferChecksum(t), [] {
    TTestScene blank;
    return testing::BufferChecksum(blank);
  }());
}

// The picture is 100 wide and the region 120, so one copy can't cover the region and a second one
// has to join it without a seam.
TEST(RunPersObj, TheBandRunsAroundAndItsSecondCopyFillsTheGap) {
  TTestScene t(128, 8);
  auto* band = OnPicture<TRunPersYObj>(t, testing::SolidPicture8(100, 1, 5));
  band->RegionRight = 120;
  // Only the far edge is set, to one row at each column; the pixels are then looked up in row 1.
  for (int d = 0; d < kOffsetTableSize; ++d) band->Edges[kOffsetTableSize + d] = 1;
  std::vector<int> positions;
  for (int i = 0; i < 102; ++i) {
    positions.push_back(band->XPos);
    band->Step();
  }
  EXPECT_EQ(positions[100], 100);
  EXPECT_EQ(positions[101], 0);  // 101 is past the picture: back to the left
  band->XPos = 30;
  testing::ClearBuffer(t);
  band->Draw();
  // The main copy covers 30 .. 119 (the clip limit), the tail fills 0 .. 29.
  for (int x : {0, 29, 30, 119}) EXPECT_EQ(t.Pixel(x, 1), 0x050505u) << x;
  EXPECT_EQ(t.Pixel(120, 1), 0u);
  testing::ClearBuffer(t);
  // A negative increment puts the second copy on the other side: the main one shows its columns 50
  // to 99 at 0 to 49, the second follows from 50 and is clipped at 120.
  band->SetProp(PROP_INCREASEMENT, -1, {});
  band->XPos = -50;  // main copy 0 .. 49, the second one from 50 on
  band->Draw();
  for (int x : {0, 49, 50, 119}) EXPECT_EQ(t.Pixel(x, 1), 0x050505u) << x;
}

// The angle keeps the sign of its direction: running down it goes through -350 and -355, not 10
// and 5, and is set to 0 on reaching -360.
TEST(DibRotate, TheAngleWrapsToZeroAtAFullTurn) {
  const struct {
    int Start, DAngle;
    std::vector<int> Angles;
  } cases[] = {
      {345, 5, {350, 355, 0, 5}},
      {-345, -5, {-350, -355, 0, -5}},
  };
  for (const auto& c : cases) {
    TTestScene t;
    auto* spinner = OnPicture<TDibRotate>(t, testing::SolidPicture8(4, 4));
    spinner->Angle = std::int16_t(c.Start);
    spinner->DAngle = std::int16_t(c.DAngle);
    std::vector<int> angles;
    for (std::size_t i = 0; i < c.Angles.size(); ++i) {
      spinner->Step();
      angles.push_back(spinner->Angle);
    }
    EXPECT_EQ(angles, c.Angles) << c.DAngle;
  }
}

TEST(DibRotate, ALeftEdgeTurnsMotionAndSpinATopEdgeOnlyMotion) {
  TTestScene t;
  auto* spinner = OnPicture<TDibRotate>(t, testing::SolidPicture8(4, 4));
  spinner->XPos = 1, spinner->YPos = 50;
  spinner->DX = -2, spinner->DY = 0;
  TTestScene::SetEvent(*spinner, SEV_COLLIDE, "bump");
  // 1 - 2 leaves on the left, which reverses DX and also the default spin of 5.
  spinner->Step();
  EXPECT_EQ(spinner->DX, 2);
  EXPECT_EQ(spinner->DAngle, -5);
  // The spin of -5 carries over from the first bounce on purpose: the top edge must leave it as it
  // is.
  spinner->XPos = 50, spinner->YPos = 1;
  spinner->DX = 0, spinner->DY = -2;
  spinner->Step();
  EXPECT_EQ(spinner->DY, 2);
  EXPECT_EQ(spinner->DAngle, -5);
  // The last number of a run names the edge that was hit, 1 for the left and 4 for the top.
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"bump 6 0 1", "bump 6 0 4"}));
}

TEST(DibRotate, AMoveByItsGroupReplacesTheStep) {
  TTestScene t;
  auto* spinner = OnPicture<TDibRotate>(t, testing::SolidPicture8(4, 4));
  spinner->DX = 3;
  TAnimateObj* group = t.Object("P");
  spinner->SetParent("P");
  // Moving the group has to come before the step, because the step looks for a pending move. It
  // then leaves out DX, so the spinner stays at 2 and not 5, uses up the move and still turns by 5
  // degrees.
  group->SetXPos(2);  // takes the spinner along
  spinner->Step();
  EXPECT_EQ(spinner->XPos, 2);
  EXPECT_FALSE(spinner->TakeParentMove());
  EXPECT_EQ(spinner->Angle, 5);
}

// Golden checksums of the drawn frames: any change in what these classes
// hand to the drawing shows here.
TEST(EffectDrawing, RotatedAndScaledFramesMatchTheirChecksums) {
  // The rows differ from top to bottom, so an upright frame and one on its head don't look alike.
  const Rows arrow = {"..11..", ".1221.", "123321", "..33..", "..44..", "..55.."};
  struct Case {
    const char* Name;
    std::function<void(TTestScene&)> Draw;
    std::uint32_t Checksum;
  };
  // No case steps its object; each frame depends on the fields set here and on the defaults of the
  // others, so changing a default can change a checksum too.
  const Case cases[] = {
      {"rotate 30",
       [&](TTestScene& t) {
         auto* o = OnPicture<TDibRotate>(t, DigitPicture(arrow));
         o->XPos = 10, o->YPos = 10, o->Angle = 30;
         o->Draw();
       },
       1157144615u},
      {"scale-rotate 150% 45",
       [&](TTestScene& t) {
         auto* o = OnPicture<TScaleRotate>(t, DigitPicture(arrow));
         o->XPos = 10, o->YPos = 10, o->Angle = 45, o->ScaleX = 150, o->ScaleY = 150;
         o->Draw();
       },
       404053438u},
      {"scale 200 centred",
       [&](TTestScene& t) {
         auto* o = OnPicture<TDibScaleObj>(t, DigitPicture(arrow));
         o->XPos = 20, o->YPos = 20, o->Scale = 200, o->HorzAnchor = 2, o->VertAnchor = 2;
         o->Draw();
       },
       50808163u},
      {"run-scale",
       [&](TTestScene& t) {
         auto* o = OnPicture<TRunScaleObj>(t, DigitPicture(arrow));
         o->FromY = 0, o->ToY = 40, o->MinScale = 100, o->MaxScale = 300, o->YPos = 20;
         o->XPos = 5;
         o->Draw();
       },
       2859953403u},
  };
  for (const Case& c : cases) {
    TTestScene t;
    // The checksum covers the whole buffer, so leftovers anywhere in it would count.
    testing::ClearBuffer(t);
    c.Draw(t);
    EXPECT_EQ(testing::BufferChecksum(t), c.Checksum) << c.Name;
  }
}

TEST(ScaleRotate, ScalesBreatheBetweenOriginAndMaximum) {
  TTestScene t;
  auto* o = OnPicture<TScaleRotate>(t, testing::SolidPicture8(4, 4));
  o->OriginScaleX = o->ScaleX = 50;
  o->MaxScaleX = 60;
  o->DScaleX = 5;
  o->ToX = o->ToY = 100;
  std::vector<int> scales;
  for (int i = 0; i < 4; ++i) {
    // 60 is still in range; the next value, 65, is not, and with Return off the scale starts again
    // from OriginScaleX.
    o->Step();
    scales.push_back(o->ScaleX);
  }
  EXPECT_EQ(scales, (std::vector<int>{55, 60, 50, 55}));  // past 60 back to the origin
  // With Return on, the same overrun turns the sign of the increment instead.
  o->Return = 1;
  o->ScaleX = 60;
  o->Step();
  EXPECT_EQ(o->DScaleX, -5);
}

// From the default 10 in steps of 5, entry 18 is 100 and entry 19 is 105. Only a value already
// past the limit turns the direction, so 105 really occurs once before the scale comes back.
TEST(DibScaleObj, TheScaleTurnsOneTickOutOfRange) {
  TTestScene t;
  auto* o = OnPicture<TDibScaleObj>(t, testing::SolidPicture8(4, 4));
  std::vector<int> scales{o->Scale};
  for (int i = 0; i < 21; ++i) {
    o->Step();
    scales.push_back(o->Scale);
  }
  const std::vector<int> tail(scales.end() - 5, scales.end());
  EXPECT_EQ(scales[1], 15);
  EXPECT_EQ(tail, (std::vector<int>{95, 100, 105, 100, 95}));
}

TEST(DibScaleObj, RebirthCountsDownWhenTheRangeRunsDown) {
  TTestScene t;
  auto* o = OnPicture<TDibScaleObj>(t, testing::SolidPicture8(4, 4));
  // The range runs downwards and the scale already lies below its lower end, so this step is a
  // rebirth. The increment is given as +5 and must take its sign from the range.
  o->ScaleFrom = 100, o->ScaleTo = 10, o->Scale = 5, o->Increasement = 5;
  o->Return = 0, o->Rebirth = 1, o->Random = 1;
  o->RegionRight = 40, o->RegionBottom = 20;
  // Half of the 40 by 20 region puts the new place at 20, 10.
  t.NextRandom = 0.5;
  o->Step();
  EXPECT_EQ(o->Scale, 100);
  EXPECT_EQ(o->Increasement, -5);
  EXPECT_EQ(o->XPos, 20);
  EXPECT_EQ(o->YPos, 10);
}

// The default way runs from 120 to 240 and the scale from 10 to 100. At 150 a quarter is done: 10
// + 90 / 4 = 32.5, kept as 32. Reversed it is 77.5, kept as 78, so both halves land on the even
// number.
TEST(RunScaleObj, TheScaleFollowsThePlaceAlongTheWay) {
  const struct {
    int YPos;
    BYTE Reverse;
    int Scale;
  } cases[] = {{180, 0, 55}, {180, 1, 55}, {150, 0, 32}, {150, 1, 78}, {120, 0, 10}, {240, 0, 100}};
  for (const auto& c : cases) {
    TTestScene t;
    auto* o = OnPicture<TRunScaleObj>(t, testing::SolidPicture8(4, 4));
    // Without motion the step only works out the scale for the place that was set.
    o->DY = 0, o->DX = 0, o->FromX = 0;
    o->YPos = std::int16_t(c.YPos);
    o->Reverse = c.Reverse;
    o->Step();
    EXPECT_EQ(o->CurrentScale, c.Scale) << c.YPos << " " << int(c.Reverse);
  }
}

TEST(RunScaleObj, LeavingTheWayRestartsAtTheOtherEndAndAWayOfNoLengthKeepsMinScale) {
  TTestScene t;
  auto* o = OnPicture<TRunScaleObj>(t, testing::SolidPicture8(4, 4));
  o->DX = 0;
  o->YPos = 240;
  // Standing on the end still counts as on the way; the step goes past it and restarts at FromY.
  o->Step();
  EXPECT_EQ(o->YPos, 120);
  o->DY = -1;
  o->Step();
  EXPECT_EQ(o->YPos, 240);
  // Both ends are now equal, so the share of the way done would be a division by zero; MinScale
  // has to be used instead.
  o->ToY = o->FromY = 120;
  o->YPos = 120;
  o->DY = 0;
  o->Step();
  EXPECT_EQ(o->CurrentScale, 10);
  o->Draw();
}

// On a width of 8 the origin may stand on 8 itself; 9 becomes 1, so running forward it skips 0.
TEST(DibRunHorz, TheOriginRunsToTheWidthThenToOne) {
  TTestScene t;
  auto* o = OnPicture<TDibRunHorz>(t, testing::SolidPicture8(8, 2));
  o->OriginX = 6;
  std::vector<int> origins;
  for (int i = 0; i < 4; ++i) {
    o->Step();
    origins.push_back(o->OriginX);
  }
  EXPECT_EQ(origins, (std::vector<int>{7, 8, 1, 2}));
  o->Delta = -1;
  o->OriginX = 0;
  // Going down, 0 - 1 wraps by the width to 7.
  o->Step();
  EXPECT_EQ(o->OriginX, 7);
}

// An origin of 2 shows "34" first. While Delta is not 0 the cut-off "12" is drawn behind it; with
// Delta 0 that space stays empty.
TEST(DibRunObj, TheWindowShowsTheWrappedPartUnlessItStandsStill) {
  const struct {
    bool Vertical;
    int Delta;
    Rows Expected;
  } cases[] = {
      {false, 1, {"3412....", "7856...."}},
      {false, 0, {"34......", "78......"}},
      {true, 1, {"56......", "12......"}},
  };
  for (const auto& c : cases) {
    TTestScene t;
    TDibRunObj* o =
        c.Vertical ? static_cast<TDibRunObj*>(OnPicture<TDibRunVert>(t, DigitPicture({"12", "34", "56"})))
                   : OnPicture<TDibRunHorz>(t, DigitPicture({"1234", "5678"}));
    o->Delta = std::int16_t(c.Delta);
    if (c.Vertical)
      o->OriginY = 2, o->Height = 2;
    else
      o->OriginX = 2;
    o->SetDrawMode(0);
    testing::ClearBuffer(t);
    o->Draw();
    EXPECT_EQ(DigitRows(t, 8, 2), c.Expected) << c.Vertical << c.Delta;
  }
}

TEST(FloatLimitObj, ArrivingHidesItQuietlyAndTurnsIt) {
  TTestScene t;
  auto* o = OnPicture<TFloatLimitObj>(t, testing::SolidPicture8(4, 4));
  o->LimitFrom = 320, o->LimitTo = 0;
  o->XPos = 319;
  o->Delta = 2;
  TTestScene::SetEvent(*o, SEV_HIDE, "hide");
  // 319 + 2 would be 321, but the place is held at the limit of 320.
  o->Step();
  EXPECT_EQ(o->XPos, 320);
  EXPECT_EQ(o->Visible, 0);
  EXPECT_EQ(o->Delta, -2);
  // The hide event is set and still must not run, since arriving is not a hide asked for by a
  // script.
  EXPECT_TRUE(t.Engine.Runs.empty());
  o->Visible = 1;
  o->Step();
  EXPECT_EQ(o->XPos, 318);
}

// Starting from 100 in steps of 5, level i is 105 - 5 * i down to -5 at i = 22, where it turns
// again. The stored value may lie one step outside 0 to 100; only the drawing is held within.
TEST(MergeObj, TheOpacityPulsesAndIsDrawnWithinZeroToAHundred) {
  TTestScene t;
  auto* o = OnPicture<TMergeObj>(t, testing::SolidPicture8(1, 1, 200));
  o->RegionRight = o->RegionBottom = 100;
  std::vector<int> levels;
  std::vector<COLORREF> drawn;
  for (int i = 0; i < 24; ++i) {
    o->Step();
    levels.push_back(o->Opacity);
    testing::ClearBuffer(t);
    o->Draw();
    drawn.push_back(t.Pixel(0, 0) & 0xFF);
  }
  EXPECT_EQ(levels[0], 105);
  EXPECT_EQ(drawn[0], 200u);  // drawn at 100
  EXPECT_EQ(levels[1], 100);
  EXPECT_EQ(levels[22], -5);
  EXPECT_EQ(drawn[22], 0u);  // not drawn
  EXPECT_EQ(levels[23], 0);
}

TEST(MergeObj, BouncingFlipsThePictureWithTheMotion) {
  TTestScene t;
  auto* o = OnPicture<TMergeObj>(t, testing::SolidPicture8(4, 4));
  o->RegionRight = 10, o->RegionBottom = 10;
  // Moving from 10 to 11 passes the limit of 10, and FlipX follows the turned DX.
  o->XPos = 10, o->DX = 1, o->Flip = 1;
  o->Step();
  EXPECT_EQ(o->DX, -1);
  EXPECT_EQ(o->FlipX, -1);
  o->MoveReturn = 0;
  o->FromX = 2;
  // Put back on the edge because the first step changed both; with MoveReturn off the exit leads
  // to FromX.
  o->XPos = 10, o->DX = 1;
  o->Step();
  EXPECT_EQ(o->XPos, 2);
}

// The count is held within 10 to 200 and the levels within 4 to 32.
TEST(StarsObj, CountsAndLevelsAreClampedBeforeTheStarsAreBuilt) {
  const struct {
    int Count, Levels, Stars, KeptLevels;
  } cases[] = {{5, 8, 10, 8}, {500, 8, 200, 8}, {100, 100, 100, 32}, {100, 1, 100, 4}};
  for (const auto& c : cases) {
    TTestScene t;
    // Levels drawn from the stored 100 instead of the kept 32 would reach 99 and point past the
    // ramp.
    t.NextRandom = 0.999;  // the highest level random gives
    TStarsObj* stars = t.Add(std::make_unique<TStarsObj>());
    stars->StarCount = std::int16_t(c.Count);
    stars->Levels = std::int16_t(c.Levels);
    stars->Rebuild();
    EXPECT_EQ(stars->Stars.size(), std::size_t(c.Stars));
    EXPECT_EQ(stars->Ramp.size(), std::size_t(c.KeptLevels));
    for (const TStar& star : stars->Stars) EXPECT_LT(star.Level, c.KeptLevels);
    stars->Draw();
  }
}

// Level k of 8 is 255 * (k + 1) / 8 rounded down, 31.875 giving 31. The ramp is ready after
// construction, without a Rebuild.
TEST(StarsObj, EightLevelsOfWhiteRunFrom31To255) {
  TStarsObj stars;
  std::vector<int> reds;
  for (COLORREF color : stars.Ramp) reds.push_back(GetRValue(color));
  EXPECT_EQ(reds, (std::vector<int>{31, 63, 95, 127, 159, 191, 223, 255}));
}

TEST(StarsObj, StarsDriftByTheirLevelAndDrawInTheirColour) {
  TTestScene t(64, 48);
  t.NextRandom = 0.9;  // level 7: 7 div 2 + 1 = 4 pixels a tick; never twinkles
  auto stars = std::make_unique<TStarsObj>();
  stars->Width = 64, stars->Height = 48;
  TStarsObj* field = t.Add(std::move(stars));
  field->Rebuild();
  // A copy, not a reference, because the step changes the star in place and its old X is needed
  // below.
  const TStar star = field->Stars[0];
  EXPECT_EQ(star.Level, 7);
  EXPECT_EQ(star.Size, 4);
  field->Step();
  EXPECT_EQ(field->Stars[0].X, star.X + 4);
  testing::ClearBuffer(t);
  field->Draw();
  EXPECT_EQ(t.Pixel(field->Stars[0].X, field->Stars[0].Y), 0xFFFFFFu);
  EXPECT_EQ(testing::BufferChecksum(t), 3419334597u);
}

TEST(AniSquaresObj, StillSquaresFadeToFiveAndStay) {
  TTestScene t;
  auto squares = std::make_unique<TAniSquaresObj>();
  // Without growth only the level changes: 60 steps are more than enough to take it from 100 to
  // its floor of 5, and HalfSize must stay the same.
  squares->Growth = 0;
  squares->Width = 40, squares->Height = 30;
  TAniSquaresObj* o = t.Add(std::move(squares));
  o->Rebuild();
  const TSquare first = o->Squares[0];
  EXPECT_EQ(first.Level, 100);
  for (int i = 0; i < 60; ++i) o->Step();
  EXPECT_EQ(o->Squares[0].Level, 5);
  EXPECT_EQ(o->Squares[0].HalfSize, first.HalfSize);
  testing::ClearBuffer(t);
  o->Draw();
  EXPECT_EQ(testing::BufferChecksum(t), 1607114819u);
}

// An emitter cloning "spark" in a 10 x 10 region.
struct TEmitterScene {
  TTestScene t;
  TAnimateObj* spark = nullptr;
  TParticleObj* emitter = nullptr;

  TEmitterScene() {
    spark = OnPicture<TAnimateObj>(t, testing::SolidPicture8(2, 2));
    spark->Name = "spark";
    spark->SetDrawMode(0);
    auto particles = std::make_unique<TParticleObj>();
    particles->Templates = {"spark"};
    particles->Interval = 1;
    particles->Countdown = 1;
    particles->RegionRight = particles->RegionBottom = 10;
    emitter = t.Add(std::move(particles));
  }
};

// Either value at zero, or a negative interval, switches the emitter off, so the scene keeps just
// the template and the emitter.
TEST(ParticleObj, MaximumZeroOrIntervalZeroNeverEmits) {
  const struct { int Maximum, Interval; } cases[] = {{0, 1}, {5, 0}, {5, -2}};
  for (const auto& c : cases) {
    TEmitterScene s;
    s.emitter->Maximum = std::int16_t(c.Maximum);
    s.emitter->Interval = std::int16_t(c.Interval);
    s.emitter->Prepare();
    for (int i = 0; i < 5; ++i) s.t.Scene.Step();
    EXPECT_EQ(s.t.Scene.Count, 2) << c.Maximum << " " << c.Interval;
  }
}

TEST(ParticleObj, LifetimeZeroKeepsParticlesForEver) {
  TEmitterScene s;
  s.emitter->Maximum = 2;
  s.emitter->Lifetime = 0;
  for (int i = 0; i < 300; ++i) s.t.Scene.Step();
  // Template, emitter and two particles; Maximum stops the emitter there although nothing ever
  // dies.
  EXPECT_EQ(s.t.Scene.Count, 4);
  EXPECT_EQ(s.emitter->Live.size(), 2u);
  EXPECT_EQ(s.emitter->Live[0].Object.Get()->Opacity, 100);
}

TEST(ParticleObj, ParticlesFadeOverTheirLastTenTicksAndAreDeleted) {
  TEmitterScene s;
  s.emitter->Maximum = 1;
  s.emitter->Lifetime = 12;
  TTestScene::SetEvent(*s.emitter, SEV_USER, "born");
  // The particle is born in this step and the user event runs once for it.
  s.t.Scene.Step();
  ASSERT_EQ(s.emitter->Live.size(), 1u);
  TAnimateObj* particle = s.emitter->Live[0].Object.Get();
  EXPECT_EQ(particle->Name, "spark_copy");
  EXPECT_EQ(s.t.Engine.Runs, (std::vector<std::string>{"born 10 0 0"}));
  std::vector<int> opacities;
  for (int i = 0; i < 12 && s.emitter->Live.size() == 1; ++i) {
    s.t.Scene.Step();
    // The twelfth step brings the life to 0 and queues the delete, so it adds no entry and eleven
    // remain. Below 10 the opacity is the life times 10.
    if (s.t.Scene.QueuedDeletes() == 0) opacities.push_back(particle->Opacity);
  }
  // Lives 11 and 10 are drawn as they were; the last ten ticks (9 .. 0) fade.
  EXPECT_EQ(opacities, (std::vector<int>{100, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}));
  // The pointer is still good here because the delete is only queued. Fading has switched the copy
  // from the template's mode 0 to mode 4.
  EXPECT_EQ(particle->DrawingMode(), 4);
  s.t.Scene.Step();  // deleted, and a new one born
  EXPECT_EQ(s.emitter->Live.size(), 1u);
  EXPECT_NE(s.emitter->Live[0].Object.Get(), nullptr);
}

TEST(ParticleObj, EmittersAreNeverClonedAndUnknownNamesOnlyCountDown) {
  TEmitterScene s;
  s.emitter->Name = "fountain";
  s.emitter->Templates = {"fountain", "nothing"};
  s.emitter->Interval = 3;
  // The countdown starts at 1, so steps 1 and 4 try to emit and set it back to 3; steps 5 and 6
  // bring it to 1. A failed try therefore costs a full interval.
  for (int i = 0; i < 6; ++i) s.t.Scene.Step();
  EXPECT_EQ(s.t.Scene.Count, 2);
  EXPECT_EQ(s.emitter->Countdown, 1);
}

TEST(ParticleObj, HidingTheEmitterHidesItsParticles) {
  TEmitterScene s;
  s.t.Scene.Step();
  ASSERT_EQ(s.emitter->Live.size(), 1u);
  // No step follows: the particles must vanish at once, together with the emitter.
  s.emitter->SetVisible(false);
  EXPECT_EQ(s.emitter->Live[0].Object.Get()->Visible, 0);
}

}  // namespace
}  // namespace vxscene

namespace vxscene {
namespace {

// The codes each class lists after the base ones, and the 16-bit cut.
TEST(EffectProperties, ClassesListTheirCodesInOrderAndCutValuesTo16Bits) {
  const struct {
    const char* Name;
    std::function<TAnimateObj*()> Make;
    std::vector<int> Codes;
  } cases[] = {
      {"wave", [] { return new TDibDistortY(); }, {17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 32, 33}},
      {"perspective", [] { return new TPerspectXObj(); }, {46, 21, 22, 23, 24}},
      {"rotate", [] { return new TDibRotate(); }, {17, 18, 19, 20, 21, 22, 23, 24, 34, 125}},
      {"scale-rotate",
       [] { return new TScaleRotate(); },
       {34, 35, 36, 37, 38, 39, 40, 17, 18, 41, 42, 19, 20, 28}},
      {"scale", [] { return new TDibScaleObj(); }, {50, 51, 52, 46, 28, 29, 53, 21, 22, 23, 24}},
      {"run-scale", [] { return new TRunScaleObj(); }, {17, 41, 19, 18, 42, 20, 57, 58, 59, 60, 29}},
      {"run-vert", [] { return new TDibRunVert(); }, {20}},
      {"merge", [] { return new TMergeObj(); }, {61, 62, 46, 47, 29, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28}},
      {"particles", [] { return new TParticleObj(); }, {21, 22, 23, 24, 90, 91}},
  };
  std::vector<TPropEntry> base;
  // The classes put their own codes behind these, so the length of this list is where each
  // comparison starts.
  TAnimateObj().ListProps(base);
  for (const auto& c : cases) {
    std::unique_ptr<TAnimateObj> object(c.Make());
    std::vector<TPropEntry> list;
    object->ListProps(list);
    // Has to stop the test on a mismatch, as the codes are compared position by position.
    ASSERT_EQ(list.size(), base.size() + c.Codes.size()) << c.Name;
    std::vector<int> codes;
    for (std::size_t i = base.size(); i < list.size(); ++i) codes.push_back(list[i].Code);
    EXPECT_EQ(codes, c.Codes) << c.Name;
    // 70000 - 65536 = 4464. The first code of a new case must be a plain 16-bit number, since a
    // clamped property would give back its limit instead.
    object->SetProp(c.Codes.front(), 70000, {});
    EXPECT_EQ(object->GetProp(c.Codes.front()).Number, 4464) << c.Name;
  }
}

}  // namespace
}  // namespace vxscene
