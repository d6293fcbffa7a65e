// Type codes of the effect classes in scene files.
#pragma once

#include "platform/base/WinTypes.h"

namespace vxscene {

enum : BYTE {
  SOT_DISTORTY = 6,
  SOT_DISTORTX = 7,
  SOT_ROTATE = 8,
  SOT_SCALEROTATE = 9,
  SOT_RUNHORZ = 10,
  SOT_RUNVERT = 11,
  SOT_SCALE = 13,
  SOT_FLOATLIMIT = 14,
  SOT_PERSPECTY = 15,
  SOT_RUNPERSY = 16,
  SOT_PERSPECTX = 17,
  SOT_RUNPERSX = 18,
  SOT_BRIGHT = 19,
  SOT_RUNSCALE = 20,
  SOT_MERGE = 21,
  SOT_STARS = 22,
  SOT_PALETTE = 23,
  SOT_SQUARES = 24,
};

}  // namespace vxscene
