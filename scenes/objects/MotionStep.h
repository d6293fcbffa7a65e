// The bounded motion step that moving objects share: one move by a
// velocity, with the collision test, the walls of a region and the
// object's collision response.
#pragma once

#include <cstdint>
#include <functional>

namespace vxscene {

class TAnimateObj;
class TSceneStream;

struct TMotionRegion {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The region a new object of several classes moves in: the classic scene.
constexpr TMotionRegion kClassicSceneRegion{0, 0, 320, 200};

// The motion block of a moving object: where an edge restarts it when it
// does not bounce, its velocity, and the region it moves in.
struct TMotionFrame {
  std::int16_t FromX = 0, FromY = 0;
  std::int16_t DX = 0, DY = 0;
  std::int16_t RegionLeft = 0, RegionTop = 0, RegionRight = 0, RegionBottom = 0;

  TMotionFrame() = default;
  TMotionFrame(int dx, int dy, const TMotionRegion& region);

  TMotionRegion MotionRegion() const { return {RegionLeft, RegionTop, RegionRight, RegionBottom}; }
  // The restart point and the region go with the object when a group or a
  // scroll moves it: they belong to the scene, fixed or not.
  void ShiftMotionFrame(int dx, int dy);

  // The stored parts: restart point and velocity (8 bytes), region (8
  // bytes). Some classes store other fields between or before them.
  void ReadRestart(TSceneStream& stream);
  void ReadVelocity(TSceneStream& stream);
  void ReadRegion(TSceneStream& stream);
  // The three in that order, 16 bytes.
  void ReadMotionFrame(TSceneStream& stream);
};

// The direction mask of the walls a position lies beyond: right of Right
// (or else left of Left), and above Top, below Bottom.
int WallMask(int x, int y, const TMotionRegion& region);

// A point of [low, high] at the scene's chance, rounded.
int RandomIn(const TAnimateObj& object, int low, int high);

// Skipped, clearing the flag, when a parent moved the object this tick.
// Otherwise: the collision test for (dx, dy) when Collision is on, the move,
// the wall test when nothing was hit (EventValue1 then 0), DoCollide with a
// non-zero mask, beforeReport when given, then PositionChanged.
void BoundedMotionStep(TAnimateObj& object, int dx, int dy, const TMotionRegion& region,
                       const std::function<void()>& beforeReport = {});

// A left or right edge met: the object bounces back, or restarts at FromX;
// with Random and no vertical motion it takes a new height in its region.
template <class TMoving>
void BounceOrRestartX(TMoving& object, bool bounce) {
  if (bounce)
    object.DX = std::int16_t(-object.DX);
  else
    object.XPos = object.FromX;
  if (object.Random && object.DY == 0)
    object.YPos = std::int16_t(RandomIn(object, object.RegionTop, object.RegionBottom));
}

// The same for a top or bottom edge.
template <class TMoving>
void BounceOrRestartY(TMoving& object, bool bounce) {
  if (bounce)
    object.DY = std::int16_t(-object.DY);
  else
    object.YPos = object.FromY;
  if (object.Random && object.DX == 0)
    object.XPos = std::int16_t(RandomIn(object, object.RegionLeft, object.RegionRight));
}

// The end of a collision response: the next collision test passes once, and
// the collide script, when enabled, sees the edges ($CollidedEdge).
void FinishCollide(TAnimateObj& object, int directionMask);

}  // namespace vxscene
