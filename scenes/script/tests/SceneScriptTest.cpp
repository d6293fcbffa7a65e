/*
 * Builds a small scene in memory, writes it to a temporary file and loads it back, so its scripts
 * run from a scene file as well as through the engine. Starting the scene runs the placing script;
 * stepping it with a key down, then up, runs the other two. The scripts pass their count through
 * one global variable, so the values checked at the end depend on every earlier step.
 */
#include <gtest/gtest.h>

#include "platform/windows/input/VirtualKeys.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/script/tests/ScriptFixture.h"
#include "testsupport/TempFolder.h"
#include "testsupport/scenes/FrameReference.h"

namespace vxscene::script {
namespace {

namespace w = vxscene::writer;

// A scene whose OnInit places a ball and a box, whose key-held script for
// the right arrow moves the ball and counts the frames, and whose
// key-released script moves the box down by that count and renames it.
w::TSceneDescription KeyScene() {
  w::TSceneDescription scene;
  scene.Width = scene.ViewWidth = 64;
  scene.Height = scene.ViewHeight = 48;
  auto ball = vxscene::testing::SolidPicture8(8, 8, 200);
  auto box = vxscene::testing::SolidPicture8(6, 6, 90);
  // The order here gives the DibIndex of the objects below: 0 is the ball's picture, 1 the box's.
  scene.Pictures = {{w::DexOf(*ball), 0}, {w::DexOf(*box), 0}};
  // $Steps is declared only in the first script; the other two use it undeclared, so that one has
  // to run first.
  scene.Sections = {
      {SEV_INIT,
       "Global $Steps Number\r\n"
       "Ball.XPos := 10\r\n"
       "Ball.YPos := 20\r\n"
       "Box.XPos := Ball.XPos + 30\r\n"
       "Box.Info := \"ready\"",
       {}},
      {2, "Ball.XPos := Ball.XPos + 4\r\n$Steps := $Steps + 1", {}},
      {12,
       "Box.YPos := Box.YPos + $Steps * 2\r\n"
       "If $Steps >= 3\r\n"
       "  Box.Info := \"moved\"\r\n"
       "EndIf",
       {}},
  };
  w::TObjectRecord background;
  background.Common.Name = "Back";
  background.Common.Width = 64, background.Common.Height = 48, background.Common.DrawMode = 0;
  background.ClassData = w::BackgroundData({0x203040, 0, 0, 1}, SCENE_VERSION4);
  w::TObjectRecord ballObject;
  ballObject.DibIndex = 0, ballObject.TypeCode = 1, ballObject.Common.Name = "Ball";
  ballObject.Common.Width = 8, ballObject.Common.Height = 8, ballObject.Common.DrawMode = 0;
  ballObject.ClassData = w::PictureData({0, 1}, SCENE_VERSION4);
  // Copied once the ball is complete, so the box keeps its type code, draw mode and class data.
  w::TObjectRecord boxObject = ballObject;
  boxObject.DibIndex = 1, boxObject.Common.Name = "Box";
  boxObject.Common.Width = 6, boxObject.Common.Height = 6;
  scene.Objects = {background, ballObject, boxObject};
  return scene;
}

TEST(SceneScripts, OnInitAndKeyScriptsMoveObjectsAndSetTheirProperties) {
  RegisterPictureObjects();
  TScriptScene t;
  TTempFolder folder;
  const std::string path = folder.Path("Keys.dad");
  ASSERT_TRUE(w::WriteSceneFile(KeyScene(), path));
  ASSERT_TRUE(LoadSceneFile(t.Scene, path));
  // The engine is set before Start, whose OnInit results are checked below without a Step.
  t.Scene.SetScriptEngine(&SceneScriptEngine());
  t.Scene.SetRunning(true);
  t.Scene.Start();
  TAnimateObj* ball = t.Scene.FindObject("Ball");
  TAnimateObj* box = t.Scene.FindObject("Box");
  ASSERT_TRUE(ball && box);
  EXPECT_EQ(ball->XPos, 10);
  EXPECT_EQ(box->XPos, 40);
  EXPECT_EQ(box->Info, "ready");

  // Three frames give 10 + 3 * 4 = 22 and $Steps = 3, the least that renames the box.
  t.KeysDown[VK_RIGHT] = true;
  for (int frame = 0; frame < 3; ++frame) t.Scene.Step();
  EXPECT_EQ(ball->XPos, 22);
  EXPECT_EQ(box->YPos, 0);
  // The release takes effect in the next Step: 0 + 3 * 2 = 6.
  t.KeysDown[VK_RIGHT] = false;
  t.Scene.Step();
  EXPECT_EQ(box->YPos, 6);
  EXPECT_EQ(box->Info, "moved");

  // The picture also covers what no check above reads, such as the ball's YPos.
  t.Scene.Draw();
  vxscene::testing::ExpectFrameMatchesReference(t.Scene, "script-scene");
}

}  // namespace
}  // namespace vxscene::script
