// Scene files made to hang or crash a player (endless loops, runs that
// multiply, runs and calls nested deep, huge colliding objects), played in a
// real player window with their scripts: each loads, runs and returns while
// the pointer moves and clicks over it, and the scene goes on.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenes/core/DibAnimator.h"
#include "scenes/player/tests/PlayerTesting.h"
#include "scenes/script/SceneScriptEngine.h"

namespace vxscene::testing {
namespace {

// The inputs are the scene player target's regression inputs, in the
// source tree beside this folder's test data.
std::string FoundInput(const char* name) {
  const char* data = std::getenv("VX_TEST_DATA");
  const std::filesystem::path folder = std::filesystem::path(data != nullptr ? data : ".") / "../../../../fuzz";
  return (folder.lexically_normal() / "regressions/ScenePlay" / name).string();
}

class HostileSceneTest : public PlayerTest {
 protected:
  TScriptEngine* Engine() override { return &script::SceneScriptEngine(); }
};

TEST_F(HostileSceneTest, EachFoundScenePlaysAndReturns) {
  const char* names[] = {"endless-while-on-init.dad", "click-raising-itself-twice.dad", "events-and-calls-nested.dad",
                         "huge-colliding-objects.dad"};
  for (const char* name : names) {
    const std::string path = FoundInput(name);
    ASSERT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1) << name;
    Send(DAM_RUN, 1);
    for (int frame = 0; frame < 4; ++frame) {
      const POINT point{15 + 40 * frame, 15 + 30 * frame};
      vxheadless::MoveMouse(point);
      vxheadless::AdvanceTime(25);
      vxheadless::Click(point);
      vxheadless::AdvanceTime(25);
    }
    EXPECT_TRUE(player_->MainScene.Running) << name;
    EXPECT_EQ(player_->MainScene.ScriptRunning, 0) << name;
  }
}

}  // namespace
}  // namespace vxscene::testing
