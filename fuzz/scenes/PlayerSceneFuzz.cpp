// Scene files holding the player's objects (buttons, movies, frame-list
// movies, markers, host-drawn objects) from arbitrary bytes: read, then
// frames stepped and drawn with the mouse moved, pressed and released.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/files/SceneFile.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/objects/PlayerObjects.h"

VX_FUZZ_TARGET(PlayerScene)(const uint8_t* data, size_t size) {
  static const bool registered = (vxscene::RegisterPictureObjects(), vxscene::RegisterPlayerObjects(), true);
  (void)registered;
  vxscene::TDibAnimator scene;
  scene.UseKeyState([](int) -> SHORT { return 0; });
  if (!vxscene::ReadSceneImage(scene, data, size)) return 0;
  scene.Start();
  for (int frame = 0; frame < 3; ++frame) {
    scene.MouseMove(10 * frame, 10 * frame);
    scene.MouseDown(10 * frame, 10 * frame);
    scene.Step();
    scene.Draw();
    scene.MouseUp(10 * frame, 10 * frame);
  }
  scene.ScrollBy(50, 50);
  return 0;
}
