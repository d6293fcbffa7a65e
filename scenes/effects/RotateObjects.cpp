/*
 * Turns pictures by a signed angle a tick and draws them rotated, with or without scaling.
 * TDibRotate leaves its movement to the shared bounded motion step and answers collisions by
 * reversing its speeds. TScaleRotate does its own stepping: one helper moves both scales and both
 * coordinates between two ends, and a single Return flag picks bouncing or jumping for all four.
 * In both classes Step changes the state and Draw reads it, choosing the alpha routine with the
 * object's opacity when the picture has an alpha plane and the plain routine otherwise.
 */
#include "scenes/effects/RotateObjects.h"

#include <cstdlib>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"
#include "scenes/objects/MotionRows.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {
namespace {

// Does not test for a null picture, so the Draw methods check Dib first.
bool HasAlpha(const TDibBaseObj* picture) { return picture->AlphaDib != nullptr; }

}  // namespace

void TDibRotate::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TRotateFields>(*this, source);
}

void TDibRotate::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

// 20 bytes: ten 16-bit fields.
void TDibRotate::ReadRotateFields(TSceneStream& stream) {
  // The motion frame takes the first eight of the ten fields, which leaves the angle and its step.
  ReadMotionFrame(stream);
  Angle = stream.I16();
  DAngle = stream.I16();
}

void TDibRotate::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadRotateFields(stream);
}

void TDibRotate::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadRotateFields(stream);
}

const TPropTable& TDibRotate::PropertyRows() const {
  using R = TPropRowsOf<TDibRotate>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TDibRotate::DAngle>(PROP_DANGLE),
      R::Field<&TDibRotate::Angle>(PROP_ANGLE),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kMotionFrameRows<TDibRotate>, kRows});
  return table;
}

void TDibRotate::Step() {
  if (!Visible || !BindPicture() || !Active) return;
  // The sum is taken in int and brought back to 0 before it completes a turn. With DAngle 5 the
  // limit is 355: 350 goes to 355, which is kept, and the next sum of 360 becomes 0. The absolute
  // value gives a backward spin the same limit, so -360 becomes 0 too.
  const int turn = int(Angle) + DAngle;
  const int limit = 360 - std::abs(int(DAngle));
  Angle = std::int16_t(turn < -limit || turn > limit ? 0 : turn);
  BoundedMotionStep(*this, DX, DY, MotionRegion());
}

// The mask can hold sideways and vertical bits together, and then both speeds are reversed. A
// purely vertical bounce leaves the spin as it is. FinishCollide runs last and so meets the object
// with its new speeds.
void TDibRotate::DoCollide(int directionMask) {
  if (directionMask & (kMoveLeft | kMoveRight)) {
    DX = std::int16_t(-DX);
    DAngle = std::int16_t(-DAngle);  // the spin turns with the bounce
  }
  if (directionMask & (kMoveUp | kMoveDown)) DY = std::int16_t(-DY);
  FinishCollide(*this, directionMask);
}

void TDibRotate::Draw() {
  if (!Visible || !Dib || !Scene || !Scene->BackBuffer()) return;
  // Opacity takes effect here only through the alpha routine; the plain one is not given it.
  if (HasAlpha(Dib))
    Scene->BackBuffer()->RotateEx(XPos, YPos, Angle, Dib, 0, 0, Dib->Width, Dib->Height, WORD(Opacity));
  else
    Scene->BackBuffer()->Rotate(XPos, YPos, Angle, Dib);
}

void TScaleRotate::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TScaleRotateFields>(*this, source);
}

void TScaleRotate::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  // The box has to move with the object, or the next step would find the position outside it and
  // bounce or jump.
  ShiftAll(dx, {&FromX, &ToX});
  ShiftAll(dy, {&FromY, &ToY});
}

// 27 bytes: thirteen 16-bit fields and Return.
void TScaleRotate::ReadScaleRotateFields(TSceneStream& stream) {
  // The list order is the order in the stream, so it must not be rearranged.
  for (std::int16_t* field : {&DAngle, &OriginScaleX, &OriginScaleY, &DScaleX, &DScaleY, &MaxScaleX,
                              &MaxScaleY, &DX, &DY, &FromX, &FromY, &ToX, &ToY})
    *field = stream.I16();
  Return = stream.U8();
  // The running scales are not in the record, so a loaded object starts at its origin scales.
  ScaleX = OriginScaleX;
  ScaleY = OriginScaleY;
}

void TScaleRotate::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadScaleRotateFields(stream);
}

void TScaleRotate::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadScaleRotateFields(stream);
}

// The running angle and scales get no rows of their own here.
const TPropTable& TScaleRotate::PropertyRows() const {
  using R = TPropRowsOf<TScaleRotate>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TScaleRotate::DAngle>(PROP_DANGLE),
      R::Field<&TScaleRotate::OriginScaleX>(PROP_ORIGINSCALEX),
      R::Field<&TScaleRotate::OriginScaleY>(PROP_ORIGINSCALEY),
      R::Field<&TScaleRotate::MaxScaleX>(PROP_MAXSCALEX),
      R::Field<&TScaleRotate::MaxScaleY>(PROP_MAXSCALEY),
      R::Field<&TScaleRotate::DScaleX>(PROP_DSCALEX),
      R::Field<&TScaleRotate::DScaleY>(PROP_DSCALEY),
      R::Field<&TScaleRotate::FromX>(PROP_FROMX),
      R::Field<&TScaleRotate::FromY>(PROP_FROMY),
      R::Field<&TScaleRotate::ToX>(PROP_TOX),
      R::Field<&TScaleRotate::ToY>(PROP_TOY),
      R::Field<&TScaleRotate::DX>(PROP_DX),
      R::Field<&TScaleRotate::DY>(PROP_DY),
      R::Field<&TScaleRotate::Return>(PROP_RETURN),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

namespace {

// A position (or a scale) a tick within from .. to, bouncing or jumping to
// the other end.
void StepBetween(std::int16_t& position, std::int16_t& delta, int from, int to, bool bounce) {
  // Both tests take from as the lower end. A bounce does not pull the position back: between 0 and
  // 200 with a delta of 1, 200 goes to 201 and the delta becomes -1, so the next tick gives 200.
  // Without bounce 201 becomes 0, which the second test then leaves alone.
  position = std::int16_t(position + delta);
  if (position > to) {
    if (bounce)
      delta = std::int16_t(-delta);
    else
      position = std::int16_t(from);
  }
  if (position < from) {
    if (bounce)
      delta = std::int16_t(-delta);
    else
      position = std::int16_t(to);
  }
}

}  // namespace

void TScaleRotate::StepScales() {
  // With DAngle -5 the bound is 365, so -365 is still kept and -370 becomes 0.
  const int turn = int(Angle) + DAngle;
  // DAngle is taken with its sign here.
  Angle = std::int16_t(turn > 360 - DAngle || turn < -(360 - DAngle) ? 0 : turn);
  // Each axis has its own delta and turns by itself, so with different ranges or steps the width
  // and height drift apart.
  StepBetween(ScaleX, DScaleX, OriginScaleX, MaxScaleX, Return);
  StepBetween(ScaleY, DScaleY, OriginScaleY, MaxScaleY, Return);
}

// No collision test, no move event: children do not follow this class.
void TScaleRotate::StepPosition() {
  StepBetween(XPos, DX, FromX, ToX, Return);
  StepBetween(YPos, DY, FromY, ToY, Return);
}

void TScaleRotate::Step() {
  // Unlike TDibRotate, this class goes on stepping whatever BindPicture returns.
  if (!Visible || !Active) return;
  BindPicture();
  StepScales();
  // The scales and angle are stepped before this test, so an object carried by its parent still
  // spins and breathes; only its own movement is skipped.
  if (TakeParentMove()) return;
  StepPosition();
}

void TScaleRotate::Draw() {
  if (!Visible || !Dib || !Scene || !Scene->BackBuffer()) return;
  if (HasAlpha(Dib))
    Scene->BackBuffer()->ScaleRotateEx(XPos, YPos, WORD(ScaleX), WORD(ScaleY), WORD(Angle), Dib, 0, 0,
                                       Dib->Width, Dib->Height, WORD(Opacity));
  else
    Scene->BackBuffer()->ScaleRotate(XPos, YPos, WORD(ScaleX), WORD(ScaleY), WORD(Angle), Dib);
}

}  // namespace vxscene
