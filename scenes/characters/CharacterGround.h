// Standing on the ground: a figure's box, moved by (dx, dy), is pushed back
// out of the ground rectangles it then meets. Rectangles exclude their
// right and bottom edges.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace vxscene {

// The box after the move and the push-out (at most five passes; a pass that
// moves nothing ends it).
RECT PushOutOfGround(RECT box, int dx, int dy, const std::vector<RECT>& ground);

}  // namespace vxscene
