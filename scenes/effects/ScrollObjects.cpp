/*
 * Moves three kinds of picture one tick at a time and paints them: a looping scroll, a one-way
 * slide and a bounded float with pulsing opacity. The load methods let the base read its part of
 * the record first and then take the class's own bytes, so their order is the file's order. Step
 * changes the origin, position or opacity, and Draw shows that state without altering it. The
 * scroller's own step moves the origin inside the picture, while the other two move the object
 * itself.
 */
#include "scenes/effects/ScrollObjects.h"

#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

TDibRunObj::TDibRunObj(BYTE typeCode) { TypeCode = typeCode; }

void TDibRunObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  // Only the members of TRunFields are named here, so a setting declared directly in the class
  // would need its own copy line.
  CopyFields<TRunFields>(*this, source);
}

void TDibRunObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  Delta = stream.I16();
}

void TDibRunObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  Delta = stream.I16();
}

// The step is DX of a run across, DY of a run down.
const TPropTable& TDibRunHorz::PropertyRows() const {
  static const TPropRow kRows[] = {TPropRowsOf<TDibRunObj>::Field<&TDibRunObj::Delta>(PROP_DX)};
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

const TPropTable& TDibRunVert::PropertyRows() const {
  static const TPropRow kRows[] = {TPropRowsOf<TDibRunObj>::Field<&TDibRunObj::Delta>(PROP_DY)};
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

// The window's origin runs ..., length - 1, length, 1, 2 ...: origin length
// shows what origin 0 shows, so the loop has no seam.
void TDibRunObj::Step() {
  if (!Visible || !BindPicture() || !Active) return;
  // A reference, so the lines below write straight into OriginX or OriginY.
  std::int16_t& origin = Horizontal() ? OriginX : OriginY;
  const int length = Horizontal() ? Dib->Width : Dib->Height;
  origin = std::int16_t(origin + Delta);
  // The overshoot is dropped, not carried over. With length 100, Delta 3 takes origin 99 to 102
  // and then to 1, and Delta -3 takes origin 1 to -2 and then to 99.
  if (Delta <= 0 && origin < 0) origin = std::int16_t(length - 1);
  if (Delta > 0 && origin > length) origin = 1;
  TakeParentMove();
}

// The part of the window past the picture's end shows its start again,
// never mirrored.
void TDibRunObj::Draw() {
  if (!Visible || !Dib || !Scene || !Scene->BackBuffer()) return;
  TAnimateObj::Draw();
  if (Delta == 0) return;
  if (Horizontal()) {
    // With a picture 100 wide, origin 70 and a window 50 wide, past is 20: the picture's last 30
    // columns fill the left of the window, and columns 0 to 19 go to XPos + 30.
    const int past = OriginX + Width - Dib->Width;
    if (past > 0) DrawSource(XPos + Dib->Width - OriginX, YPos, 0, OriginY, past, Height, 1, 1);
  } else {
    const int past = OriginY + Height - Dib->Height;
    if (past > 0) DrawSource(XPos, YPos + Dib->Height - OriginY, OriginX, 0, Width, past, 1, 1);
  }
}

void TFloatLimitObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TLimitFields>(*this, source);
}

// 7 bytes in every file version.
void TFloatLimitObj::ReadLimitFields(TSceneStream& stream) {
  LimitFrom = stream.I16();
  LimitTo = stream.I16();
  Delta = stream.I16();
  Vertical = stream.U8();
}

void TFloatLimitObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadLimitFields(stream);
}

void TFloatLimitObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadLimitFields(stream);
}

// Arriving hides the object quietly (no hide event); shown again, it slides
// back the other way.
void TFloatLimitObj::Step() {
  if (!Visible || !BindPicture() || !Active) return;
  // A tick in which TakeParentMove returns true ends here, so Delta is not added as well.
  if (TakeParentMove()) return;
  const int oldX = XPos, oldY = YPos;
  std::int16_t& position = Vertical == 1 ? YPos : XPos;
  const int low = std::min(LimitFrom, LimitTo), high = std::max(LimitFrom, LimitTo);
  position = std::int16_t(position + Delta);
  // Standing exactly on a limit is still inside. With limits 0 and 320 and Delta 1, position 320
  // stays visible; the next tick gives 321, which hides the object, puts it back at 320 and turns
  // Delta to -1. Without that turn it would leave the range again on the first tick after being
  // shown.
  if (position < low || position > high) {
    Visible = 0;
    position = std::int16_t(std::clamp<int>(position, low, high));
    Delta = std::int16_t(-Delta);
  }
  PositionChanged(oldX, oldY, XPos, YPos);
}

void TMergeObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TMergeFields>(*this, source);
}

// The motion frame shifts along with the object; left behind, it would make the next step test the
// new position against the old region.
void TMergeObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

// Version 1/2 records hold the region only (8 bytes).
void TMergeObj::LoadOld(TSceneStream& stream) {
  // Opacity limits, velocity and switches are not in these records, so a new object keeps its
  // defaults for them.
  TAnimateObj::LoadOld(stream);
  ReadRegion(stream);
}

// 26 bytes.
void TMergeObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  // The reads follow the record, not the order of declaration: three shorts (6), Return (1),
  // restart point and velocity (8), three switches (3) and the region (8) make 26.
  Increasement = stream.I16();
  MinMerge = stream.I16();
  MaxMerge = stream.I16();
  Return = stream.U8();
  ReadRestart(stream);
  ReadVelocity(stream);
  Flip = stream.U8();
  MoveReturn = stream.U8();
  Random = stream.U8();
  ReadRegion(stream);
}

const TPropTable& TMergeObj::PropertyRows() const {
  using R = TPropRowsOf<TMergeObj>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TMergeObj::MinMerge>(PROP_MINMERGE),
      R::Field<&TMergeObj::MaxMerge>(PROP_MAXMERGE),
      R::Field<&TMergeObj::Increasement>(PROP_INCREASEMENT),
      R::Field<&TMergeObj::MoveReturn>(PROP_MOVERETURN),
      R::Field<&TMergeObj::Random>(PROP_RANDOM),
      R::Field<&TMergeObj::FromX>(PROP_FROMX),
      R::Field<&TMergeObj::FromY>(PROP_FROMY),
      R::Field<&TMergeObj::DX>(PROP_DX),
      R::Field<&TMergeObj::DY>(PROP_DY),
      R::Field<&TMergeObj::RegionLeft>(PROP_REGIONLEFT),
      R::Field<&TMergeObj::RegionTop>(PROP_REGIONTOP),
      R::Field<&TMergeObj::RegionRight>(PROP_REGIONRIGHT),
      R::Field<&TMergeObj::RegionBottom>(PROP_REGIONBOTTOM),
      R::Field<&TMergeObj::Flip>(PROP_FLIP),
      R::Field<&TMergeObj::Return>(PROP_RETURN),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

// An opacity out of range stays for this tick when it bounces.
void TMergeObj::Step() {
  if (!Visible) return;
  // The result is not tested, unlike in the other Step methods here: motion and pulsing go on even
  // when no picture could be bound.
  BindPicture();
  if (!Active) return;
  Opacity = std::int16_t(Opacity + Increasement);
  // With MaxMerge 100 and a step of 5, opacity 100 becomes 105 and the step turns to -5, so the
  // next tick gives 100 again. Without Return, leaving at either end restarts at MinMerge.
  if (Opacity < MinMerge || Opacity > MaxMerge) {
    if (Return)
      Increasement = std::int16_t(-Increasement);
    else
      Opacity = MinMerge;
  }
  BoundedMotionStep(*this, DX, DY, MotionRegion(), [this] {
    if (!Flip) return;
    FlipX = DX;
    FlipY = DY;
  });
}

// Collisions reuse the bounce or restart choice of MoveReturn, one axis at a time; a mask with
// bits of both axes turns both.
void TMergeObj::DoCollide(int directionMask) {
  if (directionMask & (kMoveLeft | kMoveRight)) BounceOrRestartX(*this, MoveReturn);
  if (directionMask & (kMoveUp | kMoveDown)) BounceOrRestartY(*this, MoveReturn);
  FinishCollide(*this, directionMask);
}

// Blended whatever the draw mode.
void TMergeObj::Draw() {
  int originX, originY;
  // A bouncing opacity can be one step out of range: below 0 nothing is drawn, and above 100 the
  // blend is capped at 100. ShownOrigin must succeed before the origins it fills are used.
  if (!Visible || Opacity < 0 || !ShownOrigin(originX, originY)) return;
  Scene->BackBuffer()->DrawMerge(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY,
                                 WORD(std::min<int>(Opacity, 100)));
}

}  // namespace vxscene
