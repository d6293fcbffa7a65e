/*
 * Slides a stretched picture along one axis under its fixed edge tables, for the four class
 * variants at once. The constructor turns the type code into two flags, one for the axis and one
 * for endless running, and the reading, stepping and drawing code branches on them. Step moves the
 * position along that axis and wraps, turns or restarts it at the ends, and Draw then paints from
 * that position. The step's sign also matters to Draw, because it decides on which side an endless
 * band gets its second copy.
 */
#include "scenes/effects/PerspectiveObjects.h"

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"

namespace vxscene {
TPerspectiveObj::TPerspectiveObj(BYTE typeCode, SHORT nearEdge, SHORT farEdge)
    : columns_(typeCode == SOT_PERSPECTY || typeCode == SOT_RUNPERSY),
      endless_(typeCode == SOT_RUNPERSY || typeCode == SOT_RUNPERSX) {
  TypeCode = typeCode;
  // Near edges fill the first half and far edges the second, so the picture has straight edges
  // until a stream replaces the tables.
  std::fill(Edges.begin(), Edges.begin() + kOffsetTableSize, nearEdge);
  std::fill(Edges.begin() + kOffsetTableSize, Edges.end(), farEdge);
}

// The axis and endless flags are not among the copied fields; a clone has them from its own
// constructor.
void TPerspectiveObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TPerspectiveFields>(*this, source);
}

// The edge tables stay where they are: they belong to the scene's surface.
void TPerspectiveObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  ShiftAll(dx, {&RegionLeft, &RegionRight});
  ShiftAll(dy, {&RegionTop, &RegionBottom});
}

// 4111 bytes for the sliding classes, 4110 for the bands (no Return).
void TPerspectiveObj::ReadPerspectiveFields(TSceneStream& stream) {
  RegionLeft = stream.I16();
  RegionTop = stream.I16();
  RegionRight = stream.I16();
  RegionBottom = stream.I16();
  // An endless record has no such byte, and reading one would shift Increasement and the whole
  // edge table by a byte.
  if (!Endless()) Return = stream.U8();
  Increasement = stream.I16();
  ReadShorts(stream, Edges.data(), Edges.size());
}

void TPerspectiveObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadPerspectiveFields(stream);
}

void TPerspectiveObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadPerspectiveFields(stream);
}

const TPropTable& TPerspectiveObj::PropertyRows() const {
  using R = TPropRowsOf<TPerspectiveObj>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TPerspectiveObj::Increasement>(PROP_INCREASEMENT),
      R::Field<&TPerspectiveObj::RegionLeft>(PROP_REGIONLEFT),
      R::Field<&TPerspectiveObj::RegionTop>(PROP_REGIONTOP),
      R::Field<&TPerspectiveObj::RegionRight>(PROP_REGIONRIGHT),
      R::Field<&TPerspectiveObj::RegionBottom>(PROP_REGIONBOTTOM),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

int TPerspectiveObj::PictureLength() const { return Columns() ? Dib->Width : Dib->Height; }

void TPerspectiveObj::Step() {
  // BindPicture comes before the Active test, so a visible but inactive object still gets its
  // picture bound.
  if (!Visible || !BindPicture() || !Active) return;
  const int oldX = XPos, oldY = YPos;
  std::int16_t& position = Position();
  const int low = Columns() ? RegionLeft : RegionTop;
  const int high = Columns() ? RegionRight : RegionBottom;
  position = std::int16_t(position + Increasement);
  if (Endless()) {
    // With low 0, a length of 100 and a step of 3, position 99 goes to 102 and back to 0. With a
    // step of -1, -99 is kept and -100 becomes 0.
    const int length = PictureLength();
    if (Increasement >= 0 && position - low > length) position = std::int16_t(low);
    if (Increasement < 0 && position < 1 - length) position = 0;
  } else if (position < low || position > high) {
    // Return turns the step but leaves the position outside for this tick: with high 320 and a
    // step of 5, 322 is kept and the next tick gives 317.
    if (Return)
      Increasement = std::int16_t(-Increasement);
    else
      position = Columns() ? OriginX : OriginY;
  }
  PositionChanged(oldX, oldY, XPos, YPos);
  TakeParentMove();
}

void TPerspectiveObj::DrawFrom(int at, int first) {
  TDib24Bits* target = Scene->BackBuffer();
  if (Columns())
    target->RunScaleY(at, 0, Dib, Edges.data(), first, RegionRight);
  else
    target->RunScaleX(0, at, Dib, Edges.data(), first, RegionBottom);
}

// Only 8-bit pictures stretch; an empty picture has no lines to divide the
// edges by.
void TPerspectiveObj::Draw() {
  if (!Visible || !Dib || !Scene || !Scene->BackBuffer() || !HasColorTable(Dib)) return;
  const int position = Columns() ? XPos : YPos;
  DrawFrom(position, 0);
  if (!Endless()) return;
  const int length = PictureLength();
  const int low = Columns() ? RegionLeft : RegionTop;
  const int high = Columns() ? RegionRight : RegionBottom;
  if (Increasement < 0) {
    if (position + length < high) DrawFrom(position + length, 0);
  } else if (low < position) {
    DrawFrom(low, length + low - position);
  }
}

}  // namespace vxscene
