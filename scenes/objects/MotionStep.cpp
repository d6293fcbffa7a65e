/*
 * Moves an object by one velocity step and settles what it meets. The collision test comes first
 * and the region's walls count only when it finds nothing; either result goes to the object's
 * DoCollide, which changes velocity or position and closes with FinishCollide.
 */
#include "scenes/objects/MotionStep.h"

#include <cmath>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"

namespace vxscene {

TMotionFrame::TMotionFrame(int dx, int dy, const TMotionRegion& region)
    : DX(std::int16_t(dx)),
      DY(std::int16_t(dy)),
      RegionLeft(std::int16_t(region.Left)),
      RegionTop(std::int16_t(region.Top)),
      RegionRight(std::int16_t(region.Right)),
      RegionBottom(std::int16_t(region.Bottom)) {}

// Without this, an object at X 100 in a region of 0 to 320 would, after a scroll of 400, stand at
// 500 and collide with the right wall on its next step.
void TMotionFrame::ShiftMotionFrame(int dx, int dy) {
  FromX = std::int16_t(FromX + dx);
  FromY = std::int16_t(FromY + dy);
  RegionLeft = std::int16_t(RegionLeft + dx);
  RegionRight = std::int16_t(RegionRight + dx);
  RegionTop = std::int16_t(RegionTop + dy);
  RegionBottom = std::int16_t(RegionBottom + dy);
}

void TMotionFrame::ReadRestart(TSceneStream& stream) {
  FromX = stream.I16();
  FromY = stream.I16();
}

void TMotionFrame::ReadVelocity(TSceneStream& stream) {
  DX = stream.I16();
  DY = stream.I16();
}

void TMotionFrame::ReadRegion(TSceneStream& stream) {
  RegionLeft = stream.I16();
  RegionTop = stream.I16();
  RegionRight = stream.I16();
  RegionBottom = stream.I16();
}

void TMotionFrame::ReadMotionFrame(TSceneStream& stream) {
  ReadRestart(stream);
  ReadVelocity(stream);
  ReadRegion(stream);
}

// The edges themselves are inside: for 0 to 320, X 320 gives no bit and 321 gives right.
int WallMask(int x, int y, const TMotionRegion& region) {
  int mask = x > region.Right ? kMoveRight : x < region.Left ? kMoveLeft : 0;
  if (y < region.Top) mask |= kMoveUp;
  if (y > region.Bottom) mask |= kMoveDown;
  return mask;
}

// Without a scene the result is low. A chance of 0.5 between 10 and 20 gives 15.
int RandomIn(const TAnimateObj& object, int low, int high) {
  const double chance = object.OwnerScene() ? object.OwnerScene()->Random() : 0.0;
  return low + int(std::nearbyint(chance * (high - low)));
}

void BoundedMotionStep(TAnimateObj& object, int dx, int dy, const TMotionRegion& region,
                       const std::function<void()>& beforeReport) {
  if (object.TakeParentMove()) return;
  const int oldX = object.XPos, oldY = object.YPos;
  // Tested from the old position; the move below is made even after a hit, and DoCollide then
  // corrects it.
  int mask = object.Collision ? object.CollisionTest(dx, dy) : 0;
  object.XPos = std::int16_t(object.XPos + dx);
  object.YPos = std::int16_t(object.YPos + dy);
  if (mask == 0) {
    if (object.OwnerScene()) object.OwnerScene()->EventValue1 = 0;
    mask = WallMask(object.XPos, object.YPos, region);
  }
  if (mask != 0) object.DoCollide(mask);
  if (beforeReport) beforeReport();
  // Comes last so that it reports where the collision response left the object.
  object.PositionChanged(oldX, oldY, object.XPos, object.YPos);
}

// The skip is set even when no script runs. EventValue1 is left as the step set it.
void FinishCollide(TAnimateObj& object, int directionMask) {
  object.SkipNextCollision();
  if (object.EnableCollideEvent && object.HasEvent(SEV_COLLIDE) && object.OwnerScene()) {
    object.OwnerScene()->EventValue2 = EdgeMaskOf(directionMask);
    object.RunEvent(SEV_COLLIDE);
  }
}

}  // namespace vxscene
