/*
 * Drives buttons through a test scene, either by stepping them directly or by sending mouse events
 * to the scene. A recording host, attached only in the tests that need one, collects the reported
 * ids, while the scene's engine logs the event scripts that ran. Comparing the two logs shows
 * which clicks reach the host and which run a script.
 */
#include <gtest/gtest.h>

#include "scenes/objects/DibButton.h"
#include "scenes/objects/DibMovieObj.h"
#include "testsupport/scenes/RecordingHost.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() { picture_ = scene_.AddPicture(SolidPicture8(40, 10)); }
  template <typename T = TDibButton>
  T* AddButton(std::int16_t id, int x = 0) {
    auto button = std::make_unique<T>();
    button->DibID = std::int16_t(picture_);
    button->TakePicture(scene_.Scene.GetDib(picture_));
    button->Width = 10;
    button->Height = 10;
    button->XPos = std::int16_t(x);
    button->Frames = 4;
    button->Identifier = id;
    return scene_.Add(std::move(button));
  }
  void Click(int x) {
    scene_.Scene.MouseMove(x, 5);
    scene_.Scene.MouseDown(x, 5);
    scene_.Scene.MouseUp(x, 5);
  }
  // The clicks the host was told of.
  std::vector<std::int32_t> Reported() const {
    std::vector<std::int32_t> ids;
    for (const auto& values : host_.ValuesOf("ButtonEvent")) ids.push_back(values[0]);
    return ids;
  }
  // Declared before scene_, so it is destroyed after it: the scene is given this host's address in
  // SetHost.
  TRecordingHost host_;
  TTestScene scene_{100, 20};
  int picture_ = 0;
};

// One round trip is 1, 2, 3, 4, 3, 2, at two ticks each 12 ticks, so tick 13 shows frame 1 again.
// The end frames are not shown twice at a turn.
TEST_F(ButtonTest, ARecycledRangePlaysBackAndForthEachFrameForSpeedTicks) {
  TDibButton* button = AddButton(1);
  button->NormalEnd = 4;
  button->Speed = 2;
  button->Recycled = 1;
  button->Prepare();
  std::vector<int> frames;
  for (int tick = 0; tick < 16; ++tick) {
    frames.push_back(button->Frame);
    button->Step();
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 2, 2, 1, 1, 2, 2}));
}

// The second click lets the button up: the host hears all three clicks, the script runs for the
// first and third.
TEST_F(ButtonTest, AToggleAlternatesAndRaisesItsClickOnlyGoingDown) {
  scene_.Scene.SetHost(&host_);
  TDibButton* button = AddButton(7);
  button->UpDownStyle = 1;
  TTestScene::SetEvent(*button, SEV_CLICK, "click");
  std::vector<int> downed;
  for (int i = 0; i < 3; ++i) {
    Click(5);
    downed.push_back(button->Downed);
  }
  EXPECT_EQ(downed, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(Reported(), (std::vector<std::int32_t>{7, 7, 7}));
  EXPECT_EQ(scene_.Engine.Runs, (std::vector<std::string>{"click 1 0 0", "click 1 0 0"}));
}

// Clicks at 25 and 45 hit the second and third buttons, at 20 to 29 and 40 to 49. With values of 0
// or 1 the weighted sum is 4 only if the third alone is down; its second click leaves it down, is
// reported, and runs no script.
TEST_F(ButtonTest, ARadioGroupKeepsOneDownAndReportsEveryClick) {
  scene_.Scene.SetHost(&host_);
  TDibButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = AddButton(std::int16_t(i + 1), 20 * i);
    buttons[i]->UpDownStyle = 1;
    buttons[i]->GroupID = 5;
    TTestScene::SetEvent(*buttons[i], SEV_CLICK, "click" + std::to_string(i + 1));
  }
  Click(25);
  Click(45);
  Click(45);
  EXPECT_EQ(buttons[0]->Downed + buttons[1]->Downed * 2 + buttons[2]->Downed * 4, 4);
  EXPECT_EQ(Reported(), (std::vector<std::int32_t>{2, 3, 3}));
  EXPECT_EQ(scene_.Engine.Runs, (std::vector<std::string>{"click2 1 0 0", "click3 1 0 0"}));
}

// The scene gets no host here, and the same click that toggles the button in the tests above
// leaves it up.
TEST_F(ButtonTest, WithoutAButtonHookNothingToggles) {
  TDibButton* button = AddButton(7);
  button->UpDownStyle = 1;
  Click(5);
  EXPECT_EQ(button->Downed, 0);
}

TEST_F(ButtonTest, AReleaseOutsideReportsNothing) {
  scene_.Scene.SetHost(&host_);
  TDibButton* button = AddButton(7);
  scene_.Scene.MouseMove(5, 5);
  scene_.Scene.MouseDown(5, 5);
  scene_.Scene.MouseMove(60, 5);
  scene_.Scene.MouseUp(60, 5);
  EXPECT_TRUE(Reported().empty());
  EXPECT_EQ(button->Held, 0);
}

// The wall covers x 0 to 9. At rest the mover ends at FromX 0; with DX 1 it goes there and then
// moves on until 10, the first x clear of the wall.
TEST_F(ButtonTest, AMovingButtonAtRestLeavesAnOverlapInBoundedSteps) {
  auto* wall = AddButton(1, 0);
  wall->Collision = 1;
  auto* mover = AddButton<TMoveButton>(2, 3);
  mover->Collision = 1;
  mover->DX = mover->DY = 0;
  mover->Return = 0;
  scene_.Scene.EventValue1 = std::int32_t(wall->Handle());
  mover->DoCollide(kMoveRight);  // would loop for ever without a bound
  EXPECT_EQ(mover->XPos, 0);     // FromX
  mover->DX = 1;
  mover->XPos = 3;
  scene_.Scene.EventValue1 = std::int32_t(wall->Handle());
  mover->DoCollide(kMoveRight);
  EXPECT_EQ(mover->XPos, 10);  // back at FromX, then stepped out past the wall
}

TEST_F(ButtonTest, AMovingButtonFollowsTheFrameOfAMovie) {
  auto* button = AddButton<TMoveButton>(1);
  button->SyncWith = 1;
  button->SyncNormal = 2;
  auto movie = std::make_unique<TDibMovieObj>();
  movie->DibID = std::int16_t(picture_);
  movie->TakePicture(scene_.Scene.GetDib(picture_));
  movie->MaxFrames = 4;
  movie->PlayTo = 4;
  movie->Return = 0;
  TDibMovieObj* added = scene_.Add(std::move(movie));
  scene_.Scene.Start();
  std::vector<int> frames;
  for (int tick = 0; tick < 4; ++tick) {
    scene_.Scene.Step();
    frames.push_back(button->Frame - 1);  // SyncNormal 2 adds one
    EXPECT_EQ(button->Frame - 1, added->Frame);
  }
}

}  // namespace
}  // namespace vxscene::testing
