/*
 * Draws pictures at a changing percentage of their size. TDibScaleObj changes its scale by a fixed
 * step a tick between two values, then turns, restarts or stays put, and places the result by its
 * anchors. TRunScaleObj works the other way round: it moves along one axis and derives the scale
 * from how far along the way it is. Both draw through the same two helpers, where CanDraw has to
 * succeed before DrawScaled may be called.
 */
#include "scenes/effects/ScaleObjects.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {
namespace {

// The picture at a percent of its size: through its alpha plane at the
// object's opacity when it has one, else keyed.
void DrawScaled(TAnimateObj& object, int x, int y, int percent) {
  // Neither the picture nor the scene is tested here; callers go through CanDraw first.
  TDibBaseObj* picture = object.Picture();
  TDib24Bits* target = object.OwnerScene()->BackBuffer();
  if (picture->AlphaDib)
    target->ScaleEx(x, y, WORD(percent), WORD(percent), picture, 0, 0, picture->Width, picture->Height,
                    WORD(object.Opacity));
  else
    target->Scale(x, y, WORD(percent), WORD(percent), picture);
}

bool CanDraw(const TAnimateObj& object) {
  return object.Visible && object.Picture() && object.OwnerScene() && object.OwnerScene()->BackBuffer();
}

}  // namespace

void TDibScaleObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TScaleFields>(*this, source);
}

void TDibScaleObj::MoveBy(int dx, int dy) {
  TAnimateObj::MoveBy(dx, dy);
  // The region edges also serve as anchors in Draw, so shifting them keeps an edge-anchored
  // picture in step with the move.
  ShiftAll(dx, {&RegionLeft, &RegionRight});
  ShiftAll(dy, {&RegionTop, &RegionBottom});
}

// 21 bytes: the two anchors are one byte each.
void TDibScaleObj::ReadScaleFields(TSceneStream& stream) {
  // Eight 16-bit fields and five single bytes make up the 21, read in stream order.
  Scale = stream.I16();
  ScaleFrom = stream.I16();
  ScaleTo = stream.I16();
  Return = stream.U8();
  Increasement = stream.I16();
  HorzAnchor = stream.U8();
  VertAnchor = stream.U8();
  RegionLeft = stream.I16();
  RegionTop = stream.I16();
  RegionRight = stream.I16();
  RegionBottom = stream.I16();
  Rebirth = stream.U8();
  Random = stream.U8();
}

void TDibScaleObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadScaleFields(stream);
}

void TDibScaleObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadScaleFields(stream);
}

// The two anchors get no row here; they come from the stream.
const TPropTable& TDibScaleObj::PropertyRows() const {
  using R = TPropRowsOf<TDibScaleObj>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TDibScaleObj::ScaleFrom>(PROP_SCALEFROM),
      R::Field<&TDibScaleObj::ScaleTo>(PROP_SCALETO),
      R::Field<&TDibScaleObj::Scale>(PROP_SCALE),
      R::Field<&TDibScaleObj::Increasement>(PROP_INCREASEMENT),
      R::Field<&TDibScaleObj::Return>(PROP_RETURN),
      R::Field<&TDibScaleObj::Random>(PROP_RANDOM),
      R::Field<&TDibScaleObj::Rebirth>(PROP_REBIRTH),
      R::Field<&TDibScaleObj::RegionLeft>(PROP_REGIONLEFT),
      R::Field<&TDibScaleObj::RegionTop>(PROP_REGIONTOP),
      R::Field<&TDibScaleObj::RegionRight>(PROP_REGIONRIGHT),
      R::Field<&TDibScaleObj::RegionBottom>(PROP_REGIONBOTTOM),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

// Works for growing and shrinking ranges, with both ends counted as inside. From 100 to 50, the
// scales 50 and 100 are in range while 49 and 101 are out. With equal ends only that one value is
// in range.
bool TDibScaleObj::OutOfRange() const {
  if (ScaleFrom < ScaleTo) return Scale > ScaleTo || Scale < ScaleFrom;
  return Scale < ScaleTo || Scale > ScaleFrom;
}

void TDibScaleObj::StartAgain() {
  Scale = ScaleFrom;
  // Earlier bounces may have left the step pointing either way, so its size is taken and the sign
  // set again to lead from ScaleFrom to ScaleTo: from 200 to 50, a step of 5 becomes -5.
  const std::int16_t size = std::int16_t(std::abs(int(Increasement)));
  Increasement = ScaleTo < ScaleFrom ? std::int16_t(-size) : size;
  // Without Random the object restarts where it stands.
  if (Random) {
    XPos = std::int16_t(RandomIn(*this, RegionLeft, RegionRight));
    YPos = std::int16_t(RandomIn(*this, RegionTop, RegionBottom));
  }
}

// The scale is drawn one tick out of range before it turns.
void TDibScaleObj::Step() {
  if (!Visible || !BindPicture() || !Active) return;
  if (!OutOfRange()) {
    Scale = std::int16_t(Scale + Increasement);
  } else {
    // From 0 to 100 with a step of 10, the scale reaches 110; the next tick makes the step -10 and
    // the scale 100. With neither Return nor Rebirth it stays at 110.
    if (Return) {
      Increasement = std::int16_t(-Increasement);
      Scale = std::int16_t(Scale + Increasement);
    }
    // Tested after Return, so with both set the restart overrides the turn.
    if (Rebirth) StartAgain();
  }
  // Taken after the scale has changed and with its result unused, so a carried object keeps
  // scaling.
  TakeParentMove();
}

void TDibScaleObj::Draw() {
  // A scale of zero or less has nothing to show, and a negative one would turn into a large number
  // in the WORD cast.
  if (!CanDraw(*this) || Scale <= 0) return;
  // These sizes serve only to place the picture; DrawScaled is given the percentage itself. A
  // width of 80 at 50 percent is 40, so centring on XPos 100 gives x 80, and anchoring to a right
  // edge of 320 gives 280. Other anchor values use the position as the top left corner.
  const int width = RoundToEven(Width * Scale / 100.0);
  const int height = RoundToEven(Height * Scale / 100.0);
  const int x = HorzAnchor == 1   ? RegionLeft
                : HorzAnchor == 2 ? XPos - width / 2
                : HorzAnchor == 3 ? RegionRight - width
                                  : XPos;
  const int y = VertAnchor == 1   ? RegionTop
                : VertAnchor == 2 ? YPos - height / 2
                : VertAnchor == 3 ? RegionBottom - height
                                  : YPos;
  DrawScaled(*this, x, y, Scale);
}

void TRunScaleObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TRunScaleFields>(*this, source);
}

// 21 bytes as the fields add up (one byte more than the size once stated).
void TRunScaleObj::ReadRunScaleFields(TSceneStream& stream) {
  // Nine 16-bit fields and three single bytes, in stream order.
  Axis = stream.U8();
  FromX = stream.I16();
  FromY = stream.I16();
  DX = stream.I16();
  DY = stream.I16();
  MinScale = stream.I16();
  MaxScale = stream.I16();
  CurrentScale = stream.I16();
  Random = stream.U8();
  ToX = stream.I16();
  ToY = stream.I16();
  Reverse = stream.U8();
}

void TRunScaleObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadRunScaleFields(stream);
}

void TRunScaleObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadRunScaleFields(stream);
}

// Axis gets no row here, so it is set by the stream.
const TPropTable& TRunScaleObj::PropertyRows() const {
  using R = TPropRowsOf<TRunScaleObj>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TRunScaleObj::FromX>(PROP_FROMX),
      R::Field<&TRunScaleObj::ToX>(PROP_TOX),
      R::Field<&TRunScaleObj::DX>(PROP_DX),
      R::Field<&TRunScaleObj::FromY>(PROP_FROMY),
      R::Field<&TRunScaleObj::ToY>(PROP_TOY),
      R::Field<&TRunScaleObj::DY>(PROP_DY),
      R::Field<&TRunScaleObj::MinScale>(PROP_MINSCALE),
      R::Field<&TRunScaleObj::MaxScale>(PROP_MAXSCALE),
      R::Field<&TRunScaleObj::CurrentScale>(PROP_CURRENTSCALE),
      R::Field<&TRunScaleObj::Reverse>(PROP_REVERSE),
      R::Field<&TRunScaleObj::Random>(PROP_RANDOM),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

// Leaving the way at one end starts it again at the other; the cross
// position goes back to its start, or anywhere on the span with Random.
void TRunScaleObj::WrapAlongAxis() {
  // References, so that the assignments below move the object itself whichever axis it runs along.
  std::int16_t& along = Vertical() ? YPos : XPos;
  std::int16_t& across = Vertical() ? XPos : YPos;
  const int from = Vertical() ? FromY : FromX, to = Vertical() ? ToY : ToX;
  const int acrossFrom = Vertical() ? FromX : FromY, acrossTo = Vertical() ? ToX : ToY;
  if (along >= from && along <= to) return;
  // On a way from 0 to 320 with a step of 5, 325 becomes 0; with a step of -5, -5 becomes 320.
  if (along < from) along = std::int16_t(to);
  if (along > to) along = std::int16_t(from);
  across = std::int16_t(Random ? RandomIn(*this, 0, std::abs(acrossTo - acrossFrom)) : acrossFrom);
}

// A way of no length has no place along it: the scale stays at MinScale.
void TRunScaleObj::UpdateScale() {
  const int from = Vertical() ? FromY : FromX, to = Vertical() ? ToY : ToX;
  const int span = std::abs(to - from);
  if (span == 0) {
    CurrentScale = MinScale;
    return;
  }
  // Measured from the lower end, so a way whose To lies below its From works as well.
  const int t = (Vertical() ? YPos : XPos) - std::min(from, to);
  const int range = std::abs(MaxScale - MinScale);
  // Multiplying before dividing keeps the fraction, and 64 bits hold a product of two 16-bit spans
  // that could overflow an int. On a way from 0 to 200 with scales 20 to 100, position 50 gives 50
  // * 80 / 200 = 20, so the scale is 40, or 80 with Reverse.
  const int along = RoundToEven(double(std::int64_t(t) * range) / span);
  CurrentScale = std::int16_t(Reverse ? MaxScale - along : MinScale + along);
}

void TRunScaleObj::Step() {
  if (!Visible || !Active) return;
  BindPicture();
  // A tick in which the parent moves the object ends here, without its own movement; Draw works
  // the scale out again from the new place.
  if (TakeParentMove()) return;
  const int oldX = XPos, oldY = YPos;
  XPos = std::int16_t(XPos + DX);
  YPos = std::int16_t(YPos + DY);
  // The wrap must come before the scale, which depends on the final position.
  WrapAlongAxis();
  UpdateScale();
  PositionChanged(oldX, oldY, XPos, YPos);
}

void TRunScaleObj::Draw() {
  if (!CanDraw(*this)) return;
  std::int16_t& along = Vertical() ? YPos : XPos;
  const int low = Vertical() ? std::min(FromY, ToY) : std::min(FromX, ToX);
  // Drawing can change the object's position: a place before the lower end is pulled up to it for
  // good, which also keeps the distance in UpdateScale from being negative.
  if (along < low) along = std::int16_t(low);
  UpdateScale();
  // Tested after the update, since the scale from the last step may no longer fit the position.
  if (CurrentScale < 1) return;
  DrawScaled(*this, XPos, YPos, CurrentScale);
}

}  // namespace vxscene
