/*
 * Runs and draws a vertical scroll bar made of pictures. PartAt turns a press into a part, kept in
 * Pressed; Step then repeats button and track moves, while MouseMove drags the thumb, until
 * MouseUp clears it. Both ways end in MoveTo, which clamps the position and passes the real change
 * to the linked object. Resolve turns picture slots and the link name into the pointers that
 * drawing and hit testing use.
 */
#include "scenes/widgets/ScrollbarObj.h"

#include <algorithm>
#include <cmath>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

namespace {

// Steps of a held button and of a held track.
constexpr int kButtonStep = 1;
constexpr int kTrackStep = 8;

int PictureHeight(const TDibBaseObj* picture) { return picture ? int(picture->Height) : 0; }

// Halves go to the even neighbour.
int RoundEven(double value) { return int(std::nearbyint(value)); }

}  // namespace

TDibScrollbarObj::TDibScrollbarObj() { TypeCode = SOT_SCROLLBAR; }

void TDibScrollbarObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TScrollbarFields>(*this, source);
}

void TDibScrollbarObj::SetAnimator(TDibAnimator* scene) {
  TAnimateObj::SetAnimator(scene);
  Resolve();
}

// Without a scene the pointers stay as they are. A negative slot gives no picture, and an empty
// link name leaves Linked unchanged.
void TDibScrollbarObj::Resolve() {
  if (!Scene) return;
  const auto fetch = [&](int index) { return index >= 0 ? Scene->GetDib(index) : nullptr; };
  UpDib = fetch(UpIndex);
  DownDib = fetch(DownIndex);
  ThumbDib = fetch(ThumbIndex);
  if (!LinkName.empty()) Linked = Scene->FindObject(LinkName);
}

void TDibScrollbarObj::Prepare() {
  TAnimateObj::Prepare();
  Resolve();
}

void TDibScrollbarObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  // Each read advances the stream, so the order is fixed. Only slot numbers are stored; Resolve
  // fetches the pictures.
  UpIndex = stream.I16();
  DownIndex = stream.I16();
  ThumbIndex = stream.I16();
  Max = stream.I16();
  LinkName.clear();
  stream.SoundName(LinkName);
}

void TDibScrollbarObj::SetPosition(int position) {
  // std::clamp needs a low bound no higher than the high one, so a negative Max counts as 0.
  Position = std::int16_t(std::clamp(position, 0, std::max<int>(Max, 0)));
}

void TDibScrollbarObj::MoveTo(int position) {
  const int old = Position;
  SetPosition(position);
  if (Position == old) return;
  // Passes on the change left after clamping: with Max 10 and Position 9, a step of 8 scrolls the
  // linked object by 1.
  if (TAnimateObj* linked = Linked.Get()) linked->ScrollBy(0, Position - old);
}

void TDibScrollbarObj::ScrollPosition(int delta) { MoveTo(Position + delta); }

const TPropTable& TDibScrollbarObj::PropertyRows() const {
  using R = TPropRowsOf<TDibScrollbarObj>;
  static const TPropRow kRows[] = {
      R::Row(
          PROP_POSITION, [](const TDibScrollbarObj& o) { return PropNumber(o.Position); },
          [](TDibScrollbarObj& o, std::int32_t number) { o.SetPosition(number); }),
      R::Field<&TDibScrollbarObj::Max>(PROP_MAX),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

int TDibScrollbarObj::ThumbTop() const {
  if (Max <= 0) return 0;
  // Spreads the positions over the room the thumb leaves: height 100, thumb 20, Max 10 and
  // Position 3 give 80 / 10 * 3, so 24 below YPos.
  return YPos + RoundEven(double(Height - PictureHeight(ThumbDib)) / Max * Position);
}

const TDibBaseObj* TDibScrollbarObj::PartPicture(TPart part) const {
  switch (part) {
    case kUpButton:
      return UpDib;
    case kDownButton:
      return DownDib;
    case kThumb:
      return ThumbDib;
    default:
      return nullptr;
  }
}

RECT TDibScrollbarObj::PartRect(TPart part) const {
  const TDibBaseObj* picture = PartPicture(part);
  if (!picture) return {XPos, YPos, XPos, YPos};
  const int width = int(picture->Width) / 2;
  const int height = int(picture->Height);
  // A quarter of the picture is half of one image, which centres it: XPos 100, Width 20 and a
  // picture 32 wide give 102 to 118.
  const int left = XPos + Width / 2 - int(picture->Width) / 4;
  int top = YPos;
  if (part == kUpButton) top = YPos - height;
  if (part == kDownButton) top = YPos + Height;
  if (part == kThumb) top = ThumbTop();
  return {left, top, left + width, top + height};
}

TDibScrollbarObj::TPart TDibScrollbarObj::PartAt(int x, int y) const {
  const auto inside = [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  if (inside(PartRect(kUpButton))) return kUpButton;
  if (inside(PartRect(kDownButton))) return kDownButton;
  const RECT thumb = PartRect(kThumb);
  const bool onTrack = x >= XPos && x < XPos + Width;
  if (onTrack && y >= YPos && y < thumb.top) return kTrackAbove;
  if (onTrack && y >= thumb.bottom && y < YPos + Height) return kTrackBelow;
  if (inside(thumb)) return kThumb;
  return kNone;
}

bool TDibScrollbarObj::MouseDown(int x, int y) {
  Pressed = PartAt(x, y);
  // Kept so that the thumb does not jump to the pointer when the drag starts.
  if (Pressed == kThumb) GrabOffset = y - ThumbTop();
  return Pressed != kNone;
}

bool TDibScrollbarObj::MouseMove(int x, int y) {
  if (Pressed == kNone) {
    const TPart part = PartAt(x, y);
    return part == kUpButton || part == kDownButton || part == kThumb;
  }
  if (Pressed == kThumb) {
    DragY = y - GrabOffset;
    // A thumb as tall as the track has nowhere to go.
    const int room = Height - PictureHeight(ThumbDib);
    // The inverse of ThumbTop: YPos 50, DragY 75, Max 10 and room 80 give 3.125, so position 3.
    if (room != 0) MoveTo(RoundEven(double(DragY - YPos) * Max / room));
  }
  return Pressed == kUpButton || Pressed == kDownButton || Pressed == kThumb;
}

bool TDibScrollbarObj::MouseUp(int, int) {
  Pressed = kNone;
  return false;
}

void TDibScrollbarObj::Step() {
  if (!Visible) return;
  // Pressed stays as MouseDown found it, so a held part repeats even after the pointer has left
  // it; the clamp stops it at either end.
  switch (Pressed) {
    case kUpButton:
      ScrollPosition(-kButtonStep);
      break;
    case kDownButton:
      ScrollPosition(kButtonStep);
      break;
    case kTrackAbove:
      ScrollPosition(-kTrackStep);
      break;
    case kTrackBelow:
      ScrollPosition(kTrackStep);
      break;
    default:
      break;
  }
}

void TDibScrollbarObj::Draw() {
  if (!Visible) return;
  TAnimateObj::Draw();
  for (TPart part : {kUpButton, kDownButton, kThumb}) {
    const TDibBaseObj* picture = PartPicture(part);
    if (!picture) continue;
    const RECT r = PartRect(part);
    const int width = r.right - r.left;
    const int sourceX = Pressed == part ? width : 0;
    DrawPicture(picture, r.left, r.top, sourceX, 0, width, r.bottom - r.top, 1, 1);
  }
}

void TDibScrollbarObj::DibIndexChanged(TDibBaseObj* dib, int index) {
  TAnimateObj::DibIndexChanged(dib, index);
  // A null dib means the slot lost its picture, so the pointer is dropped. A known picture
  // reported under another index takes its slot number along.
  const auto follow = [&](TDibBaseObj*& picture, std::int16_t& slot) {
    if (dib == nullptr && slot == index) picture = nullptr;
    if (dib != nullptr && dib == picture) slot = std::int16_t(index);
  };
  follow(UpDib, UpIndex);
  follow(DownDib, DownIndex);
  follow(ThumbDib, ThumbIndex);
}

bool TDibScrollbarObj::UsesDibObject(const TDibBaseObj* dib) const {
  const_cast<TDibScrollbarObj*>(this)->Resolve();
  return dib != nullptr && (dib == Dib || dib == UpDib || dib == DownDib || dib == ThumbDib);
}

bool TDibScrollbarObj::HitTest(int x, int y) const { return PixelTest(x - XPos, y - YPos); }

bool TDibScrollbarObj::PixelTest(int x, int y) const {
  // The buttons lie outside the object's height: Height 100 with buttons 16 high accepts y from
  // -16 to 115.
  return x >= 0 && x < Width && y >= -PictureHeight(UpDib) && y < Height + PictureHeight(DownDib);
}

RECT TDibScrollbarObj::PixelArea() const { return AnyPixel(); }

}  // namespace vxscene
