/*
 * Sends pointer moves across a host-drawn object and checks the event kinds its host receives.
 */
#include <gtest/gtest.h>

#include "scenes/objects/AniExternalObj.h"
#include "testsupport/scenes/RecordingHost.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

TEST(HostObjectTest, MovingAcrossGivesEnteredMovedAndLeft) {
  TTestScene scene(64, 48);
  TRecordingHost host;
  scene.Scene.SetHost(&host);
  std::vector<int> kinds;
  host.OnCall = [&](const THostCall& call) { kinds.push_back(call.Values[0]); };
  auto* object = scene.Add(std::make_unique<TAniExternalObj>());
  object->XPos = 10;
  object->Width = object->Height = 10;
  // The object covers x 10 to 19: 5 raises nothing, 12 enters (3), 14 and 16 move (0), 25 leaves
  // (4).
  for (int x : {5, 12, 14, 16, 25}) scene.Scene.MouseMove(x, 5);
  EXPECT_EQ(kinds, (std::vector<int>{3, 0, 0, 4}));
  // A host that handles nothing lets a press reach the objects behind.
  EXPECT_FALSE(scene.Scene.MouseDown(12, 5));
  EXPECT_EQ(kinds.back(), 1);
}

}  // namespace
}  // namespace vxscene::testing
