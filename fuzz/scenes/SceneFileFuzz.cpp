// Scene files from arbitrary bytes: read, then one frame stepped and drawn.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/effects/EffectObjects.h"
#include "scenes/files/SceneFile.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/widgets/WidgetObjects.h"

VX_FUZZ_TARGET(SceneFile)(const uint8_t* data, size_t size) {
  // The static initializer runs once per process, so later inputs reuse these registrations.
  static const bool registered = (vxscene::RegisterPictureObjects(), vxscene::RegisterEffectObjects(),
                                  vxscene::RegisterWidgetObjects(), true);
  (void)registered;
  vxscene::TDibAnimator scene;
  // Answers 0 for any key, so the state of a real keyboard cannot change a run.
  scene.UseKeyState([](int) -> SHORT { return 0; });
  // Input that does not read as a scene ends the run with 0 as well.
  if (vxscene::ReadSceneImage(scene, data, size)) {
    scene.Start();
    scene.Step();
    scene.Draw();
  }
  return 0;
}
