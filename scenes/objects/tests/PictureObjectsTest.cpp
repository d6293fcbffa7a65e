/*
 * Puts background, picture and floating objects into a small test scene and checks how they move,
 * collide, answer properties and draw. Each test makes its own TTestScene and hands its objects
 * over to it, keeping plain pointers that are valid as long as the scene owns them. Movement is
 * checked by position after a step, drawing by single pixels, and the last test compares a whole
 * mixed frame with a reference.
 */
#include <gtest/gtest.h>

#include "scenes/core/PropertyTable.h"
#include "scenes/objects/BackgroundObj.h"
#include "scenes/objects/DibDrawObj.h"
#include "scenes/objects/DibFloatObj.h"
#include "testsupport/scenes/FrameReference.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene {
namespace {

using testing::TTestScene;

// The region reaches 200 to the right and down, so a test meets one of these edges only if it
// narrows the region itself. The scene owns the object; the caller gets a plain pointer to it.
TDibFloatObj* Float(TTestScene& t, int x, int y) {
  auto object = std::make_unique<TDibFloatObj>();
  object->DibID = std::int16_t(t.AddPicture(testing::SolidPicture8(4, 4)));
  object->TakePicture(t.Scene.GetDib(object->DibID));
  object->XPos = std::int16_t(x);
  object->YPos = std::int16_t(y);
  object->RegionRight = object->RegionBottom = 200;
  return t.Add(std::move(object));
}

TEST(DibFloatObj, BouncesOffTheRightEdgeOfItsRegion) {
  TTestScene t;
  TDibFloatObj* ball = Float(t, 99, 50);
  ball->DX = 3;
  ball->DY = 0;
  ball->Return = 1;
  ball->RegionRight = 100;
  TTestScene::SetEvent(*ball, SEV_COLLIDE, "collide");
  // Put here to show that the collision overwrites it: the log below has 0 in its place.
  t.Scene.EventValue1 = 55;
  t.Scene.Step();
  // The move is made in full, 99 + 3, past the edge at 100, and only the direction turns; the next
  // step brings the ball back to 99.
  EXPECT_EQ(ball->XPos, 102);
  EXPECT_EQ(ball->DX, -3);
  // $CollidedObject 0 (a region edge), $CollidedEdge 2 (right).
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"collide 6 0 2"}));
  t.Scene.Step();
  EXPECT_EQ(ball->XPos, 99);
}

TEST(DibFloatObj, WithoutReturnItRestartsAndRandomPlacesTheOtherCoordinate) {
  TTestScene t;
  TDibFloatObj* ball = Float(t, 99, 20);
  ball->DX = 3, ball->DY = 0, ball->RegionRight = 100;
  ball->Return = 0;
  ball->FromX = 7;
  ball->Random = 1;
  ball->RegionTop = 10, ball->RegionBottom = 30;
  ball->Flip = 1;
  t.NextRandom = 0.25;
  t.Scene.Step();
  EXPECT_EQ(ball->XPos, 7);
  EXPECT_EQ(ball->YPos, 15);  // 10 + round(0.25 * 20)
  EXPECT_EQ(ball->DX, 3);
  // Flip is set, but a restart keeps the direction, so the picture is not mirrored.
  EXPECT_EQ(ball->FlipX, 1);
}

TEST(DibFloatObj, BouncingMirrorsThePictureWhenFlipIsSet) {
  // Flip, EnableFlipX and the FlipX expected after the bounce: mirroring needs both switches on.
  const std::tuple<BYTE, BYTE, int> cases[] = {{1, 1, -1}, {1, 0, 1}, {0, 1, 1}};
  for (auto [flip, enableX, flipX] : cases) {
    TTestScene t;
    TDibFloatObj* ball = Float(t, 99, 50);
    ball->DX = 3, ball->DY = 0, ball->RegionRight = 100;
    ball->Flip = flip;
    ball->EnableFlipX = enableX;
    t.Scene.Step();
    EXPECT_EQ(ball->FlipX, flipX) << int(flip) << int(enableX);
  }
}

TEST(DibFloatObj, SpeedThreeMovesEveryThirdTick) {
  TTestScene t;
  TDibFloatObj* ball = Float(t, 0, 0);
  ball->DY = 0;
  ball->Speed = ball->Countdown = 3;
  std::vector<int> positions;
  for (int tick = 0; tick < 7; ++tick) {
    t.Scene.Step();
    positions.push_back(ball->XPos);
  }
  // The countdown starts at 3, so ticks 1 and 2 only count and tick 3 moves; in seven ticks the
  // ball moves at the third and sixth.
  EXPECT_EQ(positions, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
}

TEST(DibFloatObj, AMoveByItsParentSkipsExactlyOneMove) {
  TTestScene t;
  auto parent = std::make_unique<TAnimateObj>();
  parent->Name = "P";
  TAnimateObj* p = t.Add(std::move(parent));
  TDibFloatObj* ball = Float(t, 10, 10);
  ball->DY = 0;
  ball->SetParent("P");
  // The parent goes from 0 to 5 and carries the child from 10 to 15. The next step leaves the
  // child where it is, and the one after adds its own DX of 1.
  p->SetXPos(5);
  EXPECT_EQ(ball->XPos, 15);
  t.Scene.Step();
  EXPECT_EQ(ball->XPos, 15);
  t.Scene.Step();
  EXPECT_EQ(ball->XPos, 16);
}

TEST(DibFloatObj, ScrollingMovesTheRegionEvenOfAFixedObject) {
  TTestScene t;
  TDibFloatObj* ball = Float(t, 10, 10);
  ball->SetFixed(1);
  // The region shifts with the scroll, 200 - 4 and 200 + 2, and so does the starting point, 0 - 4,
  // although the fixed object itself stays at 10.
  ball->MoveBy(-4, 2);
  EXPECT_EQ(ball->XPos, 10);
  EXPECT_EQ(ball->RegionRight, 196);
  EXPECT_EQ(ball->RegionBottom, 202);
  EXPECT_EQ(ball->FromX, -4);
}

TEST(DibFloatObj, FloatsCollideWithEachOther) {
  TTestScene t;
  TDibFloatObj* left = Float(t, 0, 0);
  TDibFloatObj* right = Float(t, 8, 0);
  for (TDibFloatObj* ball : {left, right}) {
    ball->Collision = 1;
    ball->DY = 0;
  }
  // Not active, so it makes no move of its own, yet the collision still turns its DX from 1 to -1
  // and runs its event, ahead of the event of the object that hit it.
  right->Active = 0;
  left->DX = 2;
  TTestScene::SetEvent(*left, SEV_COLLIDE, "left");
  TTestScene::SetEvent(*right, SEV_COLLIDE, "right");
  t.Scene.Step();
  // The move is tested before it is made, and again one move ahead once it
  // is made: (2..5), then (4..7) miss (8..11); the next tick's look-ahead,
  // (6..9), meets it.
  EXPECT_TRUE(t.Engine.Runs.empty());
  t.Scene.Step();
  EXPECT_EQ(left->DX, -2);
  EXPECT_EQ(right->DX, -1);
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"right 6 " + std::to_string(left->Handle()) + " 2",
                                                     "left 6 " + std::to_string(right->Handle()) + " 2"}));
}

TEST(DibFloatObj, PropertiesAndClones) {
  TTestScene t;
  TDibFloatObj* ball = Float(t, 0, 0);
  ball->SetProp(PROP_RETURN, 9, "");
  // Kept in 16 bits: 70000 - 65536 = 4464.
  ball->SetProp(PROP_DX, 70000, "");
  ball->SetProp(PROP_SPEED, 4, "");
  EXPECT_EQ(ball->GetProp(PROP_RETURN).Number, 1);
  EXPECT_EQ(ball->GetProp(PROP_DX).Number, 4464);
  EXPECT_EQ(ball->GetProp(PROP_XPOS).Number, 0);
  const TPropValue unknown = ball->GetProp(PROP_REPEAT);
  EXPECT_EQ(unknown.Kind, kPropNumber);
  EXPECT_EQ(unknown.Number, 0);
  std::vector<TPropEntry> list;
  ball->ListProps(list);
  // The 31 general properties come first, so index 31 is the first of the object's own 14.
  ASSERT_EQ(list.size(), 31u + 14u);
  EXPECT_EQ(list[31], (TPropEntry{"FromX", 17}));
  EXPECT_EQ(list.back(), (TPropEntry{"Speed", 30}));

  ball->Countdown = 2;
  TAnimateObj* copy = t.Scene.CloneObject(ball);
  auto* floating = dynamic_cast<TDibFloatObj*>(copy);
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->DX, 4464);
  EXPECT_EQ(floating->Speed, 4);
  EXPECT_EQ(floating->Countdown, 1);  // not copied
  EXPECT_EQ(floating->ObjectType(), SOT_DIBFLOAT);
}

TEST(BackgroundObj, FillsOnePixelPastItsHitRectangle) {
  TTestScene t(16, 16);
  auto box = std::make_unique<TBackgroundObj>();
  box->XPos = 2, box->YPos = 3, box->Width = 4, box->Height = 5;
  // Red is the low byte here but the high byte in what Pixel returns, so 0x0000FF reads back as
  // 0xFF0000.
  box->Color = 0x0000FF;
  TBackgroundObj* b = t.Add(std::move(box));
  t.Scene.Draw();
  // The corners of Bar are inclusive: columns 2..6 and rows 3..8 fill.
  EXPECT_EQ(t.Pixel(6, 8), 0xFF0000u);
  EXPECT_EQ(t.Pixel(7, 8), 0xFFFFFFu);  // a new back buffer is white
  EXPECT_EQ(t.Pixel(6, 9), 0xFFFFFFu);
  // The hit rectangle is half open, columns 2 to 5 and rows 3 to 7. HitTest takes scene
  // coordinates, PixelTest counts from the object's own corner.
  EXPECT_TRUE(b->HitTest(5, 7));
  EXPECT_FALSE(b->HitTest(6, 7));
  EXPECT_FALSE(b->HitTest(5, 8));
  b->Visible = 0;
  EXPECT_TRUE(b->HitTest(2, 3));  // visible or not
  EXPECT_TRUE(b->PixelTest(3, 4));
  EXPECT_FALSE(b->PixelTest(4, 0));
}

TEST(BackgroundObj, WithoutFillOnlyTheFrameDraws) {
  TTestScene t(16, 16);
  auto box = std::make_unique<TBackgroundObj>();
  box->Width = box->Height = 8;
  box->Color = 0x0000FF;
  box->BorderWidth = 1;
  box->BorderColor = 0x00FF00;
  box->Filled = 0;
  t.Add(std::move(box));
  t.Scene.Draw();
  EXPECT_EQ(t.Pixel(0, 4), 0x00FF00u);
  // Column 4 of row 4 lies inside the one-pixel frame and keeps the white of the new buffer.
  EXPECT_EQ(t.Pixel(4, 4), 0xFFFFFFu);
}

TEST(DibDrawObj, RepeatMakesItThreePictureWidthsWide) {
  TTestScene t(32, 8);
  auto picture = std::make_unique<TDibDrawObj>();
  // Only the first column is opaque.
  picture->DibID =
      std::int16_t(t.AddPicture(testing::MakePicture8(4, 2, [](int x, int) { return x == 0 ? 9 : 0; })));
  picture->SetDrawMode(1);
  picture->Repeat = 3;
  picture->Height = 2;
  picture->XPos = 1;
  TDibDrawObj* p = t.Add(std::move(picture));
  t.Scene.Draw();
  // Width was not set: drawing makes it 3 * 4 = 12, so the object covers columns 1 to 12 and 13 is
  // the first miss.
  EXPECT_EQ(p->Width, 12);
  EXPECT_EQ(p->XPos, 1);
  for (int copy = 0; copy < 3; ++copy) {
    EXPECT_EQ(t.Pixel(1 + 4 * copy, 0), 0x090909u) << copy;
    EXPECT_EQ(t.Pixel(2 + 4 * copy, 0), 0xFFFFFFu) << copy;
    EXPECT_TRUE(p->HitTest(1 + 4 * copy, 1)) << copy;
    EXPECT_FALSE(p->HitTest(2 + 4 * copy, 1)) << copy;
  }
  EXPECT_TRUE(p->PixelTest(8, 0));  // x modulo the picture width
  EXPECT_FALSE(p->PixelTest(9, 0));
  EXPECT_FALSE(p->HitTest(13, 0));
  p->FlipX = -1;
  // 7 is the last column of the second copy, 7 % 4 = 3, which mirrors to the opaque column 0.
  EXPECT_TRUE(p->PixelTest(7, 0));  // each copy mirrored on its own
  EXPECT_EQ(p->GetProp(PROP_REPEAT).Number, 3);
}

TEST(DibDrawObj, ALazyPictureIsReadWhenDrawnAndReleasedOutOfView) {
  TTestScene t(16, 16);
  const int index = t.AddPicture(testing::SolidPicture8(4, 4, 5));
  t.Scene.GetDibEntry(index)->Lazy = 1;
  auto picture = std::make_unique<TDibDrawObj>();
  picture->DibID = std::int16_t(index);
  picture->Width = picture->Height = 4;
  picture->UnloadOutOfView = 1;
  TDibDrawObj* p = t.Add(std::move(picture));
  t.Scene.Draw();
  EXPECT_NE(p->Picture(), nullptr);
  EXPECT_EQ(t.Pixel(0, 0), 0x050505u);
  // Past the 16-pixel view, so drawing releases the picture both in the object and in the scene's
  // entry.
  p->XPos = 40;
  t.Scene.Draw();
  EXPECT_EQ(p->Picture(), nullptr);
  EXPECT_EQ(t.Scene.GetDibEntry(index)->Dib, nullptr);
}

TEST(PictureObjects, AFrameOfEveryKindMatchesItsReference) {
  TTestScene t(48, 32);
  auto back = std::make_unique<TBackgroundObj>();
  back->Width = 48, back->Height = 32, back->Color = 0x402010;
  back->BorderWidth = 2, back->BorderColor = 0x00C0FF;
  t.Add(std::move(back));
  auto tiles = std::make_unique<TDibDrawObj>();
  tiles->DibID = std::int16_t(t.AddPicture(
      testing::MakePicture8(8, 8, [](int x, int y) { return BYTE((x + y) % 4 == 0 ? 0 : 60 + 20 * x); })));
  tiles->SetDrawMode(1), tiles->Repeat = 4, tiles->XPos = 4, tiles->YPos = 4, tiles->Height = 8;
  t.Add(std::move(tiles));
  auto shadow = std::make_unique<TDibFloatShadow>();
  shadow->DibID = std::int16_t(t.AddPicture(testing::MakePicture8(
      10, 10, [](int x, int y) { return BYTE((x - 5) * (x - 5) + (y - 5) * (y - 5) < 20 ? 230 : 0); })));
  shadow->TakePicture(t.Scene.GetDib(shadow->DibID));
  shadow->Width = shadow->Height = 10, shadow->XPos = 20, shadow->YPos = 14, shadow->ShadowX = 3;
  shadow->ShadowY = 2;
  t.Add(std::move(shadow));
  auto glass = std::make_unique<TDibFloatObj>();
  glass->DibID = std::int16_t(t.AddPicture(testing::AlphaPicture24(12, 6, 0xFF4000, 128)));
  glass->TakePicture(t.Scene.GetDib(glass->DibID));
  glass->Width = 12, glass->Height = 6, glass->XPos = 30, glass->YPos = 22, glass->SetDrawMode(1);
  t.Add(std::move(glass));
  // The fade advances with each draw, so it takes the second one to get a frame in which the
  // objects are half blended with the fade colour.
  t.Scene.FadeIn(50, 0xFFFFFF);
  t.Scene.Draw();  // blended at 100 percent
  t.Scene.Draw();  // at 50 percent

  testing::ExpectFrameMatchesReference(t.Scene, "picture-objects");
}

}  // namespace
}  // namespace vxscene
