#include "scenes/effects/ScrollObjects.h"

#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

TDibRunObj::TDibRunObj(BYTE typeCode) { TypeCode = typeCode; }

void TDibRunObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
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

int TDibRunObj::DeltaCode() const { return Horizontal() ? PROP_DX : PROP_DY; }

void TDibRunObj::SetProp(int code, std::int32_t number, const std::string& text) {
  if (code == DeltaCode())
    Delta = std::int16_t(std::uint16_t(number));
  else
    TAnimateObj::SetProp(code, number, text);
}

TPropValue TDibRunObj::GetProp(int code) const {
  if (code == DeltaCode()) return {kPropNumber, double(Delta), {}};
  return TAnimateObj::GetProp(code);
}

void TDibRunObj::ListProps(std::vector<TPropEntry>& list) const {
  TAnimateObj::ListProps(list);
  ListPropCodes(list, {DeltaCode()});
}

// The window's origin runs ..., length - 1, length, 1, 2 ...: origin length
// shows what origin 0 shows, so the loop has no seam.
void TDibRunObj::Step() {
  if (!Visible || !BindPicture(*this) || !Active) return;
  std::int16_t& origin = Horizontal() ? OriginX : OriginY;
  const int length = Horizontal() ? Dib->Width : Dib->Height;
  origin = std::int16_t(origin + Delta);
  if (Delta <= 0 && origin < 0) origin = std::int16_t(length - 1);
  if (Delta > 0 && origin > length) origin = 1;
  MovedByParent = 0;
}

// The part of the window past the picture's end shows its start again,
// never mirrored.
void TDibRunObj::Draw() {
  if (!Visible || !Dib || !Scene || !Scene->BackBuffer) return;
  TAnimateObj::Draw();
  if (Delta == 0) return;
  if (Horizontal()) {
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
  if (!Visible || !BindPicture(*this) || !Active) return;
  if (MovedByParent) {
    MovedByParent = 0;
    return;
  }
  const int oldX = XPos, oldY = YPos;
  std::int16_t& position = Vertical == 1 ? YPos : XPos;
  const int low = std::min(LimitFrom, LimitTo), high = std::max(LimitFrom, LimitTo);
  position = std::int16_t(position + Delta);
  if (position < low || position > high) {
    Visible = 0;
    position = std::int16_t(std::clamp<int>(position, low, high));
    Delta = std::int16_t(-Delta);
  }
  PositionChanged(oldX, oldY, XPos, YPos);
}

namespace {

using TMergeProp = TFieldRow<TMergeObj>;
constexpr TMergeProp kMergeProps[] = {
    {PROP_MINMERGE, &TMergeObj::MinMerge},
    {PROP_MAXMERGE, &TMergeObj::MaxMerge},
    {PROP_INCREASEMENT, &TMergeObj::Increasement},
    {PROP_MOVERETURN, nullptr, &TMergeObj::MoveReturn},
    {PROP_RANDOM, nullptr, &TMergeObj::Random},
    {PROP_FROMX, &TMergeObj::FromX},
    {PROP_FROMY, &TMergeObj::FromY},
    {PROP_DX, &TMergeObj::DX},
    {PROP_DY, &TMergeObj::DY},
    {PROP_REGIONLEFT, &TMergeObj::RegionLeft},
    {PROP_REGIONTOP, &TMergeObj::RegionTop},
    {PROP_REGIONRIGHT, &TMergeObj::RegionRight},
    {PROP_REGIONBOTTOM, &TMergeObj::RegionBottom},
    {PROP_FLIP, nullptr, &TMergeObj::Flip},
    {PROP_RETURN, nullptr, &TMergeObj::Return},
};

}  // namespace

void TMergeObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TMergeFields>(*this, source);
}

void TMergeObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

// Version 1/2 records hold the region only (8 bytes).
void TMergeObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadRegion(stream);
}

// 26 bytes.
void TMergeObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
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

void TMergeObj::SetProp(int code, std::int32_t number, const std::string& text) {
  if (!SetFieldProp(*this, kMergeProps, code, number)) TAnimateObj::SetProp(code, number, text);
}

TPropValue TMergeObj::GetProp(int code) const {
  TPropValue value;
  return GetFieldProp(*this, kMergeProps, code, value) ? value : TAnimateObj::GetProp(code);
}

void TMergeObj::ListProps(std::vector<TPropEntry>& list) const {
  TAnimateObj::ListProps(list);
  ListFields<TMergeObj>(list, kMergeProps);
}

// An opacity out of range stays for this tick when it bounces.
void TMergeObj::Step() {
  if (!Visible) return;
  BindPicture(*this);
  if (!Active) return;
  Opacity = std::int16_t(Opacity + Increasement);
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

void TMergeObj::DoCollide(int directionMask) {
  if (directionMask & (kMoveLeft | kMoveRight)) BounceOrRestartX(*this, MoveReturn);
  if (directionMask & (kMoveUp | kMoveDown)) BounceOrRestartY(*this, MoveReturn);
  FinishCollide(*this, directionMask);
}

// Blended whatever the draw mode.
void TMergeObj::Draw() {
  int originX, originY;
  if (!Visible || Opacity < 0 || !ShownOrigin(originX, originY)) return;
  Scene->BackBuffer->DrawMerge(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY,
                               WORD(std::min<int>(Opacity, 100)));
}

}  // namespace vxscene
