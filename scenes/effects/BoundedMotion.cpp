/*
 * Moves an object one step, works out what it ran into and lets its DoCollide respond before the
 * new position is reported. FinishCollide is the closing part for such a DoCollide and runs the
 * collide script.
 */
#include "BoundedMotion.h"

#include "DibAnimator.h"

namespace vxscene {

void StepWithinRegion(TAnimateObj& object, int dx, int dy, const TMotionRegion& region,
                      const std::function<void()>& beforeReport) {
  if (object.MovedByParent) {
    object.MovedByParent = 0;
    return;
  }
  const int oldX = object.XPos, oldY = object.YPos;
  // Tested before the position changes, as it takes the step still to be made. A hit here skips
  // the region check; otherwise leaving by a corner can set two directions, such as kMoveRight
  // with kMoveDown.
  int mask = object.Collision ? object.CollisionTest(dx, dy) : 0;
  object.XPos = std::int16_t(object.XPos + dx);
  object.YPos = std::int16_t(object.YPos + dy);
  if (mask == 0) {
    if (object.Scene) object.Scene->EventValue1 = 0;
    mask = object.XPos > region.Right ? kMoveRight : object.XPos < region.Left ? kMoveLeft : 0;
    if (object.YPos < region.Top) mask |= kMoveUp;
    if (object.YPos > region.Bottom) mask |= kMoveDown;
  }
  if (mask != 0) object.DoCollide(mask);
  if (beforeReport) beforeReport();
  object.PositionChanged(oldX, oldY, object.XPos, object.YPos);
}

void FinishCollide(TAnimateObj& object, int directionMask) {
  object.SkipCollision = 1;
  if (object.EnableCollideEvent && object.HasEvent(SEV_COLLIDE) && object.Scene) {
    object.Scene->EventValue2 = EdgeMaskOf(directionMask);
    object.RunEvent(SEV_COLLIDE);
  }
}

}  // namespace vxscene
