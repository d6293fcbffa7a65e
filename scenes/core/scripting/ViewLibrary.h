// The family of commands that scrolls and fades a scene's view: the part
// of the scene it reaches, which the scene hands its scripts
// (ScriptLibraries.h).
#pragma once

#include "platform/base/WinTypes.h"

namespace vxscene {

// The view of the scene.
class TViewLibrary {
 public:
  virtual ~TViewLibrary() = default;

  virtual void ScrollBy(int dx, int dy) = 0;
  virtual void ScrollTo(int x, int y) = 0;
  virtual void FadeIn(int step, COLORREF color) = 0;
  virtual void FadeOut(int step, COLORREF color) = 0;
};

}  // namespace vxscene
