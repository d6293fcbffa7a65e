/*
 * Floats a picture inside its region while a phase runs along a table of line offsets, and draws
 * the picture through that table. Step moves the object, turns or restarts it at the region's
 * edges and advances the phase; Draw hands table and phase to a back buffer routine chosen by draw
 * mode and by ShiftsColumns. Loading and editing MaxPoint both pass through KeepPhaseInTable, so
 * Step can rely on a limit that lies inside the table.
 */
#include "scenes/effects/WaveObjects.h"

#include <algorithm>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"
#include "scenes/objects/MotionRows.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {
void TDibDistortObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  // The wave table is an array inside TWaveFields, so each copy owns its own table and starts at
  // the source's phase.
  CopyFields<TWaveFields>(*this, source);
}

void TDibDistortObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftMotionFrame(dx, dy);
}

// The class part, 2075 bytes, alike in every file version.
void TDibDistortObj::ReadWaveFields(TSceneStream& stream) {
  // Everything but the table takes 25 bytes, which leaves 2050 of the 2075 for it, or 1025 shorts.
  // Changing kOffsetTableSize would therefore change the record's length and misplace all that
  // follows.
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
  // Has to come after both Phase and MaxPoint are read, as it checks one against the other.
  KeepPhaseInTable();
}

// A phase beyond the table would read past it: the largest phase is the
// table's last entry.
void TDibDistortObj::KeepPhaseInTable() {
  MaxPoint = std::int16_t(std::clamp<int>(MaxPoint, 0, kOffsetTableSize - 1));
  // The limit is clamped first, so lowering MaxPoint from 10 to 4 with the phase at 7 restarts the
  // phase at 0.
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

const TPropTable& TDibDistortObj::PropertyRows() const {
  using R = TPropRowsOf<TDibDistortObj>;
  // MaxPoint alone has a follow-up call, because writing it can leave the current phase beyond the
  // new limit.
  static const TPropRow kRows[] = {
      R::Field<&TDibDistortObj::Flip>(PROP_FLIP),
      R::Field<&TDibDistortObj::Return>(PROP_RETURN),
      R::Field<&TDibDistortObj::Random>(PROP_RANDOM),
      R::Field<&TDibDistortObj::LineIncreasement>(PROP_LINEINCREASEMENT),
      R::FieldThen<&TDibDistortObj::MaxPoint, &TDibDistortObj::KeepPhaseInTable>(PROP_MAXPOINT),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kMotionFrameRows<TDibDistortObj>, kRows});
  return table;
}

void TDibDistortObj::Step() {
  if (!Visible) return;
  if (!BindPicture() || !Active) return;
  const int oldX = XPos, oldY = YPos;
  XPos = std::int16_t(XPos + DX);
  YPos = std::int16_t(YPos + DY);
  // The edges themselves count as inside; each axis is handled separately, so a corner can turn
  // both in one tick.
  if (XPos < RegionLeft || XPos > RegionRight) BounceOrRestartX(*this, Return);
  if (YPos < RegionTop || YPos > RegionBottom) BounceOrRestartY(*this, Return);
  // Taken after the edge tests, so a velocity turned there reaches the flip values in the same
  // tick.
  if (Flip) {
    FlipX = DX;
    FlipY = DY;
  }
  // Counted in 32 bits: a 16-bit sum could wrap to a negative phase.
  const int next = int(Phase) + LineIncreasement;
  // MaxPoint itself is a valid phase, and any overshoot is dropped: with MaxPoint 10 and an
  // increment of 3 the phase runs 0, 3, 6, 9, 0. The increment is unsigned, so the phase never
  // steps backwards.
  Phase = std::int16_t(next > MaxPoint ? 0 : next);
  PositionChanged(oldX, oldY, XPos, YPos);
  TakeParentMove();
}

void TDibDistortObj::Draw() {
  int originX, originY;
  // Neither Scene nor Dib is tested again below, so the drawing depends on this check, which also
  // fills both origins.
  if (!Visible || !ShownOrigin(originX, originY)) return;
  TDib24Bits* target = Scene->BackBuffer();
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
    // Both modes blend in the same way, and they are the only ones here that use Opacity.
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
