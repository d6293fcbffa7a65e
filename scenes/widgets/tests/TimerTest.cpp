/*
 * Checks when a timer object runs its script. Tests activate the timer, step the scene frame by
 * frame and count the runs the test engine recorded. A timer counts only while it is active and
 * visible, and with AutoDie set, as it is on a new timer, it switches itself off after firing.
 */
#include <gtest/gtest.h>

#include "scenes/core/PropertyTable.h"
#include "scenes/widgets/TimerObj.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct TimerTest : ::testing::Test {
  TTestScene Test;
  TAniTimerObj* Timer = nullptr;

  void SetUp() override {
    Timer = Test.Add(std::make_unique<TAniTimerObj>());
    TTestScene::SetEvent(*Timer, SEV_USER, "tick");
  }
  // Steps the scene n times; the number of OnTimer runs meanwhile.
  int RunsOver(int frames) {
    // Runs keeps growing during a test, so the difference is what counts.
    const std::size_t before = Test.Engine.Runs.size();
    for (int i = 0; i < frames; ++i) Test.Scene.Step();
    return int(Test.Engine.Runs.size() - before);
  }
};

TEST_F(TimerTest, ACreatedTimerIsInactiveAndCountsNothing) {
  EXPECT_EQ(Timer->Active, 0);
  EXPECT_EQ(RunsOver(300), 0);
}

TEST_F(TimerTest, IntervalOneFiresEveryFrameWithRunnerCodeTen) {
  Timer->Interval = 1;
  Timer->AutoDie = 0;
  Timer->SetProp(PROP_ACTIVE, 1, "");
  EXPECT_EQ(RunsOver(5), 5);
  EXPECT_EQ(Test.Engine.Runs.back().substr(0, 8), "tick 10 ");
}

TEST_F(TimerTest, AutoDieFiresOncePerActivation) {
  Timer->Interval = 3;
  Timer->SetActive(true);
  EXPECT_EQ(RunsOver(2), 0);
  EXPECT_EQ(RunsOver(1), 1);
  EXPECT_EQ(Timer->Active, 0);
  EXPECT_EQ(RunsOver(10), 0);
  Timer->SetActive(true);
  EXPECT_EQ(RunsOver(3), 1);
}

TEST_F(TimerTest, ActivatingRestartsTheCount) {
  Timer->Interval = 4;
  Timer->AutoDie = 0;
  Timer->SetActive(true);
  RunsOver(3);
  // One frame before firing, activating again goes back to the full 4, so the next 3 frames stay
  // quiet.
  Timer->SetActive(true);
  EXPECT_EQ(RunsOver(3), 0);
  EXPECT_EQ(RunsOver(1), 1);
}

TEST_F(TimerTest, AHiddenTimerDoesNotCount) {
  Timer->Interval = 2;
  Timer->AutoDie = 0;
  Timer->SetActive(true);
  Timer->Visible = 0;
  EXPECT_EQ(RunsOver(10), 0);
  Timer->Visible = 1;
  // Hiding pauses the count: the full interval of 2 is still left after 10 hidden frames.
  EXPECT_EQ(RunsOver(2), 1);
}

TEST_F(TimerTest, PropertiesAndCloneKeepIntervalAndAutoDie) {
  Timer->SetProp(PROP_INTERVAL, 7, "");
  Timer->SetProp(PROP_AUTODIE, 0, "");
  EXPECT_EQ(Timer->GetProp(PROP_INTERVAL).Number, 7);
  EXPECT_EQ(Timer->GetProp(PROP_AUTODIE).Number, 0);
  // CreateClone returns a plain pointer that the caller has to delete.
  std::unique_ptr<TAnimateObj> clone(Timer->CreateClone());
  EXPECT_EQ(static_cast<TAniTimerObj&>(*clone).Interval, 7);
  EXPECT_EQ(static_cast<TAniTimerObj&>(*clone).AutoDie, 0);
  EXPECT_FALSE(Timer->MouseDown(0, 0));
}

}  // namespace
}  // namespace vxscene::testing
