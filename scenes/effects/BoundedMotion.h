// The bounded motion step: an object moves by (dx, dy) and, when it hits
// another object or leaves its region, its DoCollide turns it.
#pragma once

#include <functional>

#include "AnimateObj.h"

namespace vxscene {

struct TMotionRegion {
  int Left, Top, Right, Bottom;
};

// One step. A move by the object's group this tick replaces it. The mask
// handed to DoCollide holds directions of motion (kMoveLeft ...).
// beforeReport runs after DoCollide, before the position change is reported.
void StepWithinRegion(TAnimateObj& object, int dx, int dy, const TMotionRegion& region,
                      const std::function<void()>& beforeReport = {});

// The end of a DoCollide: the next collision test passes once, and the
// collide script, when enabled, sees the edges ($CollidedEdge).
void FinishCollide(TAnimateObj& object, int directionMask);

}  // namespace vxscene
