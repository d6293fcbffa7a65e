// The Windows font of the text objects that draw on the scene's back
// bitmap through its canvas.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace vxscene {

class TDibAnimator;

struct TCanvasFont {
  const std::string& Name;
  int Size = 14;
  bool Bold = false, Italic = false, Underline = false;
};

// The back bitmap's device context with the font chosen; 0 when the scene
// has no back bitmap.
HDC SelectCanvasFont(TDibAnimator* scene, const TCanvasFont& font);

}  // namespace vxscene
