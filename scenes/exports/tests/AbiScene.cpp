// Writes the scene the C program of libqxmms.so drives: an object "Ball" at
// (10, 20) with an 8 x 8 picture, and an OnInit script declaring the
// application variables $Score (7) and $Name ("Lan").
#include "scenes/core/SceneScripts.h"
#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"
#include "testsupport/scenes/SceneTesting.h"

namespace w = vxscene::writer;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  w::TSceneDescription scene;
  auto ball = vxscene::testing::SolidPicture8(8, 8, 200);
  scene.Pictures = {{w::DexOf(*ball), 0}};
  scene.Sections = {{vxscene::SEV_INIT,
                     "AppVar $Score Number\r\nAppVar $Name String\r\n$Score := 7\r\n$Name := \"Lan\"",
                     {}}};
  w::TObjectRecord object;
  object.DibIndex = 0, object.TypeCode = 1, object.Common.Name = "Ball";
  object.Common.XPos = 10, object.Common.YPos = 20;
  object.Common.Width = 8, object.Common.Height = 8, object.Common.DrawMode = 0;
  object.ClassData = w::PictureData({0, 1}, vxscene::SCENE_VERSION4);
  scene.Objects = {object};
  return w::WriteSceneFile(scene, argv[1]) ? 0 : 1;
}
