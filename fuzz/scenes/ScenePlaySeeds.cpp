// Scenes written by the scene writer whose scripts do what lessons do: a
// chooser whose buttons answer clicks, a float that collides with a picture
// and scrolls the view, and loops and procedures run at the start.
#include "fuzz/FuzzTargets.h"
#include "fuzz/scenes/SeedScenes.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/core/SceneScripts.h"

namespace vxfuzz {
namespace {
// The seed writers are compiled as one file: these names stay apart.
namespace scene_play {

namespace w = vxscene::writer;
using namespace vxscene;

w::TObjectRecord Button(const char* name, std::int16_t x, std::int16_t identifier, const char* onClick) {
  w::TButtonFields fields;
  fields.Identifier = identifier;
  w::TObjectRecord button = SceneObject(SOT_BUTTON, 0, name, w::ButtonData(fields, SCENE_VERSION4));
  button.Common.XPos = x, button.Common.Width = 24, button.Common.Height = 24;
  button.Common.Events = {{SEV_CLICK, onClick}};
  return button;
}

Bytes Chooser() {
  return SceneSeed(SCENE_VERSION4,
                   {Button("First", 10, 1, "$Score := $Score + 1\r\nCallOnClick Second"),
                    Button("Second", 50, 2, "Scroll NULL 4, 2\r\nIf $Score > 3\r\nHide First\r\nEndIf"),
                    Button("Third", 90, 3, "ScrollTo NULL 0, 0\r\nExecute \"$Score := 0\"")});
}

Bytes Colliding() {
  w::TFloatFields fields;
  fields.DX = 3, fields.RegionRight = 96, fields.RegionBottom = 64;
  w::TObjectRecord ball = SceneObject(SOT_DIBFLOAT, 1, "Ball", w::FloatData(fields, SCENE_VERSION4));
  ball.Common.Collision = 1;
  ball.Common.Events = {{SEV_COLLIDE, "Scroll NULL $CollidedEdge, 1\r\nSetXPos Ball 0"}};
  w::TObjectRecord wall = SceneObject(SOT_DIBDRAW, 0, "Wall", w::PictureData({}, SCENE_VERSION4));
  wall.Common.XPos = 40, wall.Common.Width = 30, wall.Common.Height = 40, wall.Common.Collision = 1;
  return SceneSeed(SCENE_VERSION4, {ball, wall});
}

Bytes Loops() {
  w::TSectionRecord procedure{
      254, "", {"Count", {{"$n", 2}}, 2, "If $n > 0\r\n@Result := Count($n - 1) + 1\r\nEndIf"}};
  w::TSectionRecord init{
      SEV_INIT,
      "AppVar $Score Number\r\nVar $i Number\r\nFor $i = 1 to 20\r\n$Score := $Score + Count(5)\r\n"
      "EndFor\r\nRepeat\r\n$i := $i - 1\r\nUntil $i < 3\r\nWhile $i > 0\r\n$i := $i - 1\r\nEndWhile",
      {}};
  w::TSectionRecord click{SEV_SCENEMOUSEDOWN, "Scroll NULL $MouseX, $MouseY", {}};
  return SceneSeed(SCENE_VERSION4, {Button("Only", 10, 1, "CallMainProc")}, {procedure, init, click});
}

}  // namespace scene_play
}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(ScenePlay)() {
  return {{"chooser.dad", scene_play::Chooser()},
          {"colliding.dad", scene_play::Colliding()},
          {"loops.dad", scene_play::Loops()}};
}
