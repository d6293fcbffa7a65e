#include "DibFloatObj.h"

#include "DibAnimator.h"
#include "DibObj.h"
#include "MotionStep.h"
#include "PropertyTable.h"
#include "SceneStream.h"

namespace vxscene {

TDibFloatObj::TDibFloatObj() { TypeCode = SOT_DIBFLOAT; }

void TDibFloatObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  const auto& other = static_cast<const TDibFloatObj&>(source);
  FromX = other.FromX;
  FromY = other.FromY;
  DX = other.DX;
  DY = other.DY;
  RegionLeft = other.RegionLeft;
  RegionTop = other.RegionTop;
  RegionRight = other.RegionRight;
  RegionBottom = other.RegionBottom;
  Flip = other.Flip;
  EnableFlipX = other.EnableFlipX;
  EnableFlipY = other.EnableFlipY;
  Return = other.Return;
  Random = other.Random;
  Speed = other.Speed;
}

void TDibFloatObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(*this, dx, dy);
}

void TDibFloatObj::ReadFloatFields(TSceneStream& stream, bool newVersion) {
  FromX = stream.I16();
  FromY = stream.I16();
  DX = stream.I16();
  DY = stream.I16();
  RegionLeft = stream.I16();
  RegionTop = stream.I16();
  RegionRight = stream.I16();
  RegionBottom = stream.I16();
  Flip = stream.U8();
  if (newVersion) {
    EnableFlipX = stream.U8();
    EnableFlipY = stream.U8();
  }
  Return = stream.U8();
  Random = stream.U8();
  if (newVersion) {
    Speed = stream.I16();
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

namespace {

// The 16-bit fields of codes 17 to 30, and which of them are flags.
struct TFloatField {
  int Code;
  std::int16_t TDibFloatObj::*Number;
  BYTE TDibFloatObj::*Flag;
};

constexpr TFloatField kFloatFields[] = {
    {PROP_FROMX, &TDibFloatObj::FromX, nullptr},
    {PROP_FROMY, &TDibFloatObj::FromY, nullptr},
    {PROP_DX, &TDibFloatObj::DX, nullptr},
    {PROP_DY, &TDibFloatObj::DY, nullptr},
    {PROP_REGIONLEFT, &TDibFloatObj::RegionLeft, nullptr},
    {PROP_REGIONTOP, &TDibFloatObj::RegionTop, nullptr},
    {PROP_REGIONRIGHT, &TDibFloatObj::RegionRight, nullptr},
    {PROP_REGIONBOTTOM, &TDibFloatObj::RegionBottom, nullptr},
    {PROP_FLIP, nullptr, &TDibFloatObj::Flip},
    {PROP_ENABLEFLIPX, nullptr, &TDibFloatObj::EnableFlipX},
    {PROP_ENABLEFLIPY, nullptr, &TDibFloatObj::EnableFlipY},
    {PROP_RETURN, nullptr, &TDibFloatObj::Return},
    {PROP_RANDOM, nullptr, &TDibFloatObj::Random},
    {PROP_SPEED, &TDibFloatObj::Speed, nullptr},
};

const TFloatField* FloatField(int code) {
  for (const TFloatField& field : kFloatFields)
    if (field.Code == code) return &field;
  return nullptr;
}

}  // namespace

void TDibFloatObj::SetProp(int code, std::int32_t number, const std::string& text) {
  const TFloatField* field = FloatField(code);
  if (!field) return TAnimateObj::SetProp(code, number, text);
  if (field->Flag)
    this->*field->Flag = number != 0 ? 1 : 0;
  else
    this->*field->Number = std::int16_t(std::uint16_t(number));
}

TPropValue TDibFloatObj::GetProp(int code) const {
  const TFloatField* field = FloatField(code);
  if (!field) return TAnimateObj::GetProp(code);
  return {kPropNumber, double(field->Flag ? this->*field->Flag : this->*field->Number), {}};
}

void TDibFloatObj::ListProps(std::vector<TPropEntry>& list) const {
  TAnimateObj::ListProps(list);
  for (const TFloatField& field : kFloatFields) ListPropCodes(list, {field.Code});
}

void TDibFloatObj::Step() {
  if (!Visible || !Active || !Scene) return;
  if (!Dib) Dib = Scene->ReloadDib(DibID);
  if (!Dib) return;
  if (MovedByParent) {
    MovedByParent = 0;
    return;
  }
  if (--Countdown > 0) return;
  Countdown = Speed;
  BoundedMotionStep(*this, DX, DY, {RegionLeft, RegionTop, RegionRight, RegionBottom});
}

void TDibFloatObj::DoCollide(int directionMask) {
  if (directionMask & (kMoveLeft | kMoveRight)) {
    if (Return) {
      DX = std::int16_t(-DX);
      if (Flip && EnableFlipX) FlipX = std::int16_t(-FlipX);
    } else {
      XPos = FromX;
    }
    if (Random && DY == 0) YPos = std::int16_t(RandomIn(*this, RegionTop, RegionBottom));
  }
  if (directionMask & (kMoveUp | kMoveDown)) {
    if (Return) {
      DY = std::int16_t(-DY);
      if (Flip && EnableFlipY) FlipY = std::int16_t(-FlipY);
    } else {
      YPos = FromY;
    }
    if (Random && DX == 0) XPos = std::int16_t(RandomIn(*this, RegionLeft, RegionRight));
  }
  FinishCollide(*this, directionMask);
}

void TDibFloatObj::Draw() {
  if (Visible && Dib) TAnimateObj::Draw();
}

TDibFloatShadow::TDibFloatShadow() { TypeCode = SOT_DIBFLOATSHADOW; }

void TDibFloatShadow::CopyFrom(const TAnimateObj& source) {
  TDibFloatObj::CopyFrom(source);
  const auto& other = static_cast<const TDibFloatShadow&>(source);
  ShadowX = other.ShadowX;
  ShadowY = other.ShadowY;
  ShadowDepth = other.ShadowDepth;
}

void TDibFloatShadow::ReadShadowFields(TSceneStream& stream) {
  ShadowX = stream.I16();
  ShadowY = stream.I16();
  ShadowDepth = stream.I16();
}

void TDibFloatShadow::LoadOld(TSceneStream& stream) {
  TDibFloatObj::LoadOld(stream);
  ReadShadowFields(stream);
}

void TDibFloatShadow::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TDibFloatObj::LoadFromStream(stream, version);
  ReadShadowFields(stream);
}

void TDibFloatShadow::Draw() {
  int originX, originY;
  if (!Visible || !ShownOrigin(originX, originY)) return;
  Scene->BackBuffer->DrawPeaceShadow(XPos + ShadowX, YPos + ShadowY, Dib, originX, originY, Width,
                                     Height, FlipX, FlipY, WORD(ShadowDepth));
  TDibFloatObj::Draw();
}

}  // namespace vxscene
