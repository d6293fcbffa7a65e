// Scene files of versions 1, 2 and 4 holding a background, a picture, a
// floating object and one with a shadow, the picture with an event script
// where the version stores events; a list linked to a scroll bar; and one
// scene for each class record sample of the record tests.
#include <algorithm>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "fuzz/scenes/SeedScenes.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/files/SceneFile.h"
#include "testsupport/scenes/ClassRecords.h"

namespace vxfuzz {
namespace {

namespace w = vxscene::writer;

Bytes PictureScene(std::int32_t version) {
  using namespace vxscene;
  w::TFloatFields floating;
  floating.RegionRight = 96, floating.RegionBottom = 64, floating.DX = 3, floating.DY = 2;
  std::vector<w::TObjectRecord> objects{
      SceneObject(SOT_BACKGROUND, 0xFFFF, "Sky", w::BackgroundData({RGB(10, 20, 30), 2}, version)),
      SceneObject(SOT_DIBDRAW, 0, "Box", w::PictureData({0, 1}, version)),
      SceneObject(SOT_DIBFLOAT, 1, "Fly", w::FloatData(floating, version)),
      SceneObject(SOT_DIBFLOATSHADOW, 1, "Shade", w::FloatShadowData(floating, {}, version))};
  if (version >= SCENE_VERSION3) objects[1].Common.Events = {{1, "$Score := $Score + 1"}};
  return SceneSeed(version, objects);
}

// A list (type 39) drawing its items, and the scroll bar it names.
Bytes ListScene() {
  w::TListFields list;
  list.FontName = "Arial";
  list.ScrollBarName = "Bar";
  w::TObjectRecord listObject = SceneObject(39, 0xFFFF, "List", w::ListData(list));
  listObject.Common.Events = {{10, "$Score := $ItemIndex"}};
  const w::TBytes bar = w::TByteWriter().I16(0).I16(0).I16(1).I16(10).SoundName("List").Bytes();
  return SceneSeed(vxscene::SCENE_VERSION4, {listObject, SceneObject(33, 0, "Bar", bar)});
}

// One scene per class record sample of the record tests.
void AddRecordScenes(Seeds& seeds, const std::vector<vxscene::testing::TRecordSample>& samples) {
  for (const auto& sample : samples) {
    std::string name = std::string("record ") + sample.Name + ".dad";
    std::replace(name.begin(), name.end(), ' ', '-');
    seeds.push_back({name, SceneSeed(sample.Version, {SceneObject(sample.Type, 0, "Object", sample.Data)})});
  }
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(SceneFile)() {
  Seeds seeds{{"version1.dad", PictureScene(vxscene::SCENE_VERSION1)},
              {"version2.dad", PictureScene(vxscene::SCENE_VERSION2)},
              {"version4.dad", PictureScene(vxscene::SCENE_VERSION4)},
              {"list.dad", ListScene()}};
  AddRecordScenes(seeds, vxscene::testing::WidgetRecordSamples());
  AddRecordScenes(seeds, vxscene::testing::ObjectRecordSamples());
  return seeds;
}
