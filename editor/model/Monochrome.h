// Colours of a document printed in black and white.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/vcl/core/SysUtils.h"

namespace vxedit {

// White when the luminance round(0.30 R + 0.59 G + 0.11 B) is 128 or more,
// else black.
inline COLORREF MonochromeColor(COLORREF color) {
  const Extended luminance = 0.30L * GetRValue(color) + 0.59L * GetGValue(color) + 0.11L * GetBValue(color);
  return Round(luminance) >= 128 ? 0xFFFFFF : 0;
}

}  // namespace vxedit
