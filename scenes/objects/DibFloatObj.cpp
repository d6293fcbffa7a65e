/*
 * Moves a picture within a motion region, and in the second class draws a shadow beneath it. Step
 * waits for Countdown, then lets BoundedMotionStep move the object by DX and DY. DoCollide bounces
 * or restarts the motion and may mirror the picture.
 */
#include "scenes/objects/DibFloatObj.h"

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/objects/MotionRows.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

TDibFloatObj::TDibFloatObj() { TypeCode = SOT_DIBFLOAT; }

void TDibFloatObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TFloatFields>(*this, source);
}

void TDibFloatObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

void TDibFloatObj::ReadFloatFields(TSceneStream& stream, bool newVersion) {
  ReadMotionFrame(stream);
  Flip = stream.U8();
  // The old layout lacks these two bytes and the Speed below. Skipping them keeps the later reads
  // in place, and the fields keep the values they had.
  if (newVersion) {
    EnableFlipX = stream.U8();
    EnableFlipY = stream.U8();
  }
  Return = stream.U8();
  Random = stream.U8();
  if (newVersion) {
    Speed = stream.I16();
    // Starts with a full wait: at Speed 4 the first move comes on the fourth counted step.
    Countdown = Speed;
  }
}

void TDibFloatObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadFloatFields(stream, false);
}

void TDibFloatObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadFloatFields(stream, true);
}

const TPropTable& TDibFloatObj::PropertyRows() const {
  using R = TPropRowsOf<TDibFloatObj>;
  static const TPropRow kRows[] = {
      R::Field<&TDibFloatObj::Flip>(PROP_FLIP),
      R::Field<&TDibFloatObj::EnableFlipX>(PROP_ENABLEFLIPX),
      R::Field<&TDibFloatObj::EnableFlipY>(PROP_ENABLEFLIPY),
      R::Field<&TDibFloatObj::Return>(PROP_RETURN),
      R::Field<&TDibFloatObj::Random>(PROP_RANDOM),
      R::Field<&TDibFloatObj::Speed>(PROP_SPEED),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kMotionFrameRows<TDibFloatObj>, kRows});
  return table;
}

void TDibFloatObj::Step() {
  if (!Visible || !Active || !Scene) return;
  if (!Dib) Dib = Scene->ReloadDib(DibID);
  if (!Dib) return;
  // A move taken from the parent uses up the tick: the object's own motion and its Countdown stand
  // still.
  if (TakeParentMove()) return;
  if (--Countdown > 0) return;
  Countdown = Speed;
  BoundedMotionStep(*this, DX, DY, MotionRegion());
}

void TDibFloatObj::DoCollide(int directionMask) {
  // Only a bounce mirrors the picture.
  const bool mirror = Return && Flip;
  // The axes are handled apart, so a hit in a corner turns both and can mirror both.
  if (directionMask & (kMoveLeft | kMoveRight)) {
    BounceOrRestartX(*this, Return);
    // Changing the sign mirrors the picture, and the next bounce on this axis turns it back.
    if (mirror && EnableFlipX) FlipX = std::int16_t(-FlipX);
  }
  if (directionMask & (kMoveUp | kMoveDown)) {
    BounceOrRestartY(*this, Return);
    if (mirror && EnableFlipY) FlipY = std::int16_t(-FlipY);
  }
  FinishCollide(*this, directionMask);
}

void TDibFloatObj::Draw() {
  // Loading is left to Step, so nothing is drawn until a step has brought the picture.
  if (Visible && Dib) TAnimateObj::Draw();
}

TDibFloatShadow::TDibFloatShadow() { TypeCode = SOT_DIBFLOATSHADOW; }

void TDibFloatShadow::CopyFrom(const TAnimateObj& source) {
  TDibFloatObj::CopyFrom(source);
  CopyFields<TFloatShadowFields>(*this, source);
}

void TDibFloatShadow::ReadShadowFields(TSceneStream& stream) {
  ShadowX = stream.I16();
  ShadowY = stream.I16();
  ShadowDepth = stream.I16();
}

void TDibFloatShadow::LoadOld(TSceneStream& stream) {
  // The shadow fields follow the float fields in the stream, so the base must read first.
  TDibFloatObj::LoadOld(stream);
  ReadShadowFields(stream);
}

void TDibFloatShadow::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TDibFloatObj::LoadFromStream(stream, version);
  ReadShadowFields(stream);
}

void TDibFloatShadow::Draw() {
  int originX, originY;
  // ShownOrigin has to succeed before Scene and Dib are used below.
  if (!Visible || !ShownOrigin(originX, originY)) return;
  // The shadow is drawn first so that the picture covers it where they overlap. With XPos 100 and
  // ShadowX 6 it starts at 106.
  Scene->BackBuffer()->DrawPeaceShadow(XPos + ShadowX, YPos + ShadowY, Dib, originX, originY, Width, Height,
                                       FlipX, FlipY, WORD(ShadowDepth));
  TDibFloatObj::Draw();
}

}  // namespace vxscene
