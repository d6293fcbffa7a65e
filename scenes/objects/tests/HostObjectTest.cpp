#include <gtest/gtest.h>

#include "scenes/objects/AniExternalObj.h"
#include "scenes/testing/SceneTesting.h"

namespace vxscene::testing {
namespace {

TEST(HostObjectTest, MovingAcrossGivesEnteredMovedAndLeft) {
  TTestScene scene(64, 48);
  std::vector<int> kinds;
  scene.Scene.Hooks.HostObjectMouse = [&](TDibAnimator&, int kind, bool& handled, TAnimateObj&, std::int32_t) {
    kinds.push_back(kind);
    handled = false;
  };
  auto* object = scene.Add(std::make_unique<TAniExternalObj>());
  object->XPos = 10;
  object->Width = object->Height = 10;
  for (int x : {5, 12, 14, 16, 25}) scene.Scene.MouseMove(x, 5);
  EXPECT_EQ(kinds, (std::vector<int>{3, 0, 0, 4}));
  // A host that handles nothing lets a press reach the objects behind.
  EXPECT_FALSE(scene.Scene.MouseDown(12, 5));
  EXPECT_EQ(kinds.back(), 1);
}

}  // namespace
}  // namespace vxscene::testing
