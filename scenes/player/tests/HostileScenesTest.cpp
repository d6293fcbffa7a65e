// Scene files made to hang or crash a player (endless loops, runs that
// multiply, runs and calls nested deep, huge colliding objects, lines to far
// points and of huge pens, endless loops of slow statements or of missing
// variables, a label of one word longer than a screen can hold), played in a real player window with their
// scripts: each loads, runs and returns while the pointer moves and clicks over it, and the scene goes on.
#include <string>

#include "scenes/core/DibAnimator.h"
#include "scenes/player/tests/PlayerTesting.h"
#include "scenes/script/SceneScriptEngine.h"
#include "testsupport/FuzzRegressions.h"

namespace vxscene::testing {
namespace {

// The inputs are the scene player target's regression inputs.
std::string FoundInput(const char* name) { return vxtest::FuzzRegression("ScenePlay", name); }

class HostileSceneTest : public PlayerTest {
 protected:
  TScriptEngine* Engine() override { return &script::SceneScriptEngine(); }
};

TEST_F(HostileSceneTest, EachFoundScenePlaysAndReturns) {
  const char* names[] = {"endless-while-on-init.dad",      "click-raising-itself-twice.dad",
                         "events-and-calls-nested.dad",    "huge-colliding-objects.dad",
                         "smooth-line-to-a-far-point.dad", "smooth-line-of-a-huge-pen.dad",
                         "line-to-a-far-point.dad",        "endless-wide-lines.dad",
                         "endless-missing-variable.dad",   "label-of-one-long-word.dad"};
  for (const char* name : names) {
    const std::string path = FoundInput(name);
    vxheadless::ClearShownMessageBoxes();
    ASSERT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1) << name;
    Send(DAM_RUN, 1);
    for (int frame = 0; frame < 4; ++frame) {
      const POINT point{25 + 40 * frame, 15 + 30 * frame};
      vxheadless::MoveMouse(point);
      vxheadless::AdvanceTime(25);
      vxheadless::Click(point);
      vxheadless::AdvanceTime(25);
    }
    EXPECT_TRUE(player_->MainScene.Running) << name;
    EXPECT_EQ(player_->MainScene.ScriptRunning, 0) << name;
    // A name missing in an endless loop is reported once.
    EXPECT_LE(vxheadless::ShownMessageBoxes().size(), 1u) << name;
  }
}

}  // namespace
}  // namespace vxscene::testing
