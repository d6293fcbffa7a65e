/*
 * Builds the scene images that several seed sets share. A caller makes records with SceneObject,
 * adjusts them where needed and hands them to SceneSeed, which adds pictures, a sound and sections
 * and has the scene writer turn it all into bytes. Objects name pictures by index, so callers rely
 * on the order in which SceneSeed adds them.
 */
#include "fuzz/scenes/SeedScenes.h"

#include "scenes/core/SceneScripts.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxfuzz {

namespace w = vxscene::writer;

w::TObjectRecord SceneObject(std::uint8_t type, std::uint16_t picture, const char* name,
                             w::TBytes classData) {
  w::TObjectRecord object;
  object.TypeCode = type, object.DibIndex = picture, object.Common.Name = name;
  object.Common.XPos = 12, object.Common.YPos = 8, object.Common.Width = 8, object.Common.Height = 8;
  object.ClassData = std::move(classData);
  return object;
}

Bytes SceneSeed(std::int32_t version, const std::vector<w::TObjectRecord>& objects,
                std::vector<w::TSectionRecord> sections) {
  using namespace vxscene;
  const auto solid = vxscene::testing::SolidPicture8(8, 8, 3);
  // Each pixel gets its own value because y stays below 7: from 0 at (0, 0) to 39 at (5, 4).
  const auto pattern = vxscene::testing::MakePicture8(6, 5, [](int x, int y) { return BYTE(x * 7 + y); });
  w::TSceneDescription scene;
  scene.Version = version;
  scene.Width = 96, scene.Height = 64, scene.ViewWidth = 64, scene.ViewHeight = 48;
  for (TDibBaseObj* picture :
       {static_cast<TDibBaseObj*>(solid.get()), static_cast<TDibBaseObj*>(pattern.get())})
    scene.Pictures.push_back({version == SCENE_VERSION1 ? w::PackedDibOf(*picture) : w::DexOf(*picture), 0});
  // This picture has index 2, which a version 1 scene lacks.
  if (version != SCENE_VERSION1)
    scene.Pictures.push_back({w::DexOf(*vxscene::testing::AlphaPicture24(4, 4, RGB(200, 40, 40), 128)), 1});
  scene.Sounds = {{"ding", vxscene::testing::SilentWave(20), 0}};
  // A caller's sections replace the default entirely, so their scripts must declare $Score
  // themselves if they use it.
  if (sections.empty()) sections = {{SEV_INIT, "AppVar $Score Number\r\n$Score := 7", {}}};
  scene.Sections = std::move(sections);
  scene.Objects = objects;
  return w::WriteScene(scene);
}

}  // namespace vxfuzz
