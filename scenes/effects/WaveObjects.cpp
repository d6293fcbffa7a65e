#include "scenes/effects/WaveObjects.h"

#include <algorithm>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {
namespace {

using TWaveProp = TFieldRow<TDibDistortObj>;
constexpr TWaveProp kWaveProps[] = {
    {PROP_FROMX, &TDibDistortObj::FromX},
    {PROP_FROMY, &TDibDistortObj::FromY},
    {PROP_DX, &TDibDistortObj::DX},
    {PROP_DY, &TDibDistortObj::DY},
    {PROP_REGIONLEFT, &TDibDistortObj::RegionLeft},
    {PROP_REGIONTOP, &TDibDistortObj::RegionTop},
    {PROP_REGIONRIGHT, &TDibDistortObj::RegionRight},
    {PROP_REGIONBOTTOM, &TDibDistortObj::RegionBottom},
    {PROP_FLIP, nullptr, &TDibDistortObj::Flip},
    {PROP_RETURN, nullptr, &TDibDistortObj::Return},
    {PROP_RANDOM, nullptr, &TDibDistortObj::Random},
    {PROP_LINEINCREASEMENT},  // unsigned: handled by hand
    {PROP_MAXPOINT, &TDibDistortObj::MaxPoint},
};

}  // namespace

void TDibDistortObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TWaveFields>(*this, source);
}

void TDibDistortObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

// The class part, 2075 bytes, alike in every file version.
void TDibDistortObj::ReadWaveFields(TSceneStream& stream) {
  ReadRestart(stream);
  ReadVelocity(stream);
  Flip = stream.U8();
  ReadRegion(stream);
  Phase = stream.I16();
  MaxPoint = stream.I16();
  LineIncreasement = stream.U16();
  ReadShorts(stream, Wave.data(), Wave.size());
  Return = stream.U8();
  Random = stream.U8();
  KeepPhaseInTable();
}

// A phase beyond the table would read past it: the largest phase is the
// table's last entry.
void TDibDistortObj::KeepPhaseInTable() {
  MaxPoint = std::int16_t(std::clamp<int>(MaxPoint, 0, kOffsetTableSize - 1));
  if (Phase < 0 || Phase > MaxPoint) Phase = 0;
}

void TDibDistortObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadWaveFields(stream);
}

void TDibDistortObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadWaveFields(stream);
}

void TDibDistortObj::SetProp(int code, std::int32_t number, const std::string& text) {
  if (code == PROP_LINEINCREASEMENT) {
    LineIncreasement = std::uint16_t(number);
  } else if (!SetFieldProp(*this, kWaveProps, code, number)) {
    TAnimateObj::SetProp(code, number, text);
  } else if (code == PROP_MAXPOINT) {
    KeepPhaseInTable();
  }
}

TPropValue TDibDistortObj::GetProp(int code) const {
  if (code == PROP_LINEINCREASEMENT) return {kPropNumber, double(LineIncreasement), {}};
  TPropValue value;
  return GetFieldProp(*this, kWaveProps, code, value) ? value : TAnimateObj::GetProp(code);
}

void TDibDistortObj::ListProps(std::vector<TPropEntry>& list) const {
  TAnimateObj::ListProps(list);
  ListFields<TDibDistortObj>(list, kWaveProps);
}

void TDibDistortObj::Step() {
  if (!Visible) return;
  if (!BindPicture(*this) || !Active) return;
  const int oldX = XPos, oldY = YPos;
  XPos = std::int16_t(XPos + DX);
  YPos = std::int16_t(YPos + DY);
  if (XPos < RegionLeft || XPos > RegionRight) BounceOrRestartX(*this, Return);
  if (YPos < RegionTop || YPos > RegionBottom) BounceOrRestartY(*this, Return);
  if (Flip) {
    FlipX = DX;
    FlipY = DY;
  }
  // Counted in 32 bits: a 16-bit sum could wrap to a negative phase.
  const int next = int(Phase) + LineIncreasement;
  Phase = std::int16_t(next > MaxPoint ? 0 : next);
  PositionChanged(oldX, oldY, XPos, YPos);
  MovedByParent = 0;
}

void TDibDistortObj::Draw() {
  int originX, originY;
  if (!Visible || !ShownOrigin(originX, originY)) return;
  TDib24Bits* target = Scene->BackBuffer;
  const bool columns = ShiftsColumns();
  const SHORT* table = Wave.data();
  switch (DrawMode) {
    case 0:
      if (columns)
        target->DrawNormalOnLineX(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY, table,
                                  Phase);
      else
        target->DrawNormalOnLineY(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY, table,
                                  Phase);
      break;
    case 1:
      if (columns)
        target->DrawOnLineX(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY, table, Phase);
      else
        target->DrawOnLineY(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY, table, Phase);
      break;
    case 2:
    case 4:
      if (columns)
        target->DrawMergeOnLineX(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY, table, Phase,
                                 WORD(Opacity));
      else
        target->DrawMergeOnLineY(XPos, YPos, Dib, originX, originY, Width, Height, FlipX, FlipY, table, Phase,
                                 WORD(Opacity));
      break;
    default:
      break;  // mode 3 draws nothing here
  }
}

}  // namespace vxscene
