#include "scenes/effects/PaletteObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectSupport.h"

namespace vxscene {
namespace {

constexpr int kColorCount = 256;

BYTE Darkened(BYTE value, int level) { return level < value ? BYTE(value - level) : 0; }
BYTE Brightened(BYTE value, int level) { return value < 255 - level ? BYTE(value + level) : 255; }

// The colour table of the picture, put back as it was when this goes.
class TSavedColors final {
 public:
  explicit TSavedColors(RGBQUAD* colors) : colors_(colors) {
    std::memcpy(saved_.data(), colors, sizeof(saved_));
  }
  ~TSavedColors() { std::memcpy(colors_, saved_.data(), sizeof(saved_)); }
  TSavedColors(const TSavedColors&) = delete;
  TSavedColors& operator=(const TSavedColors&) = delete;

 private:
  RGBQUAD* colors_;
  std::array<RGBQUAD, kColorCount> saved_;
};

}  // namespace

TBrightObj::TBrightObj() {
  TypeCode = SOT_BRIGHT;
  EntryMask.fill(0xFF);
}

void TBrightObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TBrightFields>(*this, source);
}

// 41 bytes: four 16-bit fields, Return and the 32-byte entry mask.
void TBrightObj::ReadBrightFields(TSceneStream& stream) {
  MinIndex = stream.I16();
  MaxIndex = stream.I16();
  CurrentIndex = stream.I16();
  Increasement = stream.I16();
  Return = stream.U8();
  std::memcpy(EntryMask.data(), stream.Bytes(EntryMask.size()), EntryMask.size());
}

void TBrightObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadBrightFields(stream);
}

void TBrightObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadBrightFields(stream);
}

const TPropTable& TBrightObj::PropertyRows() const {
  using R = TPropRowsOf<TBrightObj>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TBrightObj::MinIndex>(PROP_MININDEX),
      R::Field<&TBrightObj::MaxIndex>(PROP_MAXINDEX),
      R::Field<&TBrightObj::CurrentIndex>(PROP_CURRENTINDEX),
      R::Field<&TBrightObj::Increasement>(PROP_INCREASEMENT),
      R::Field<&TBrightObj::Return>(PROP_RETURN),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

void TBrightObj::ApplyLevel(RGBQUAD* colors) const {
  const int level = std::abs(int(CurrentIndex)) & 0xFF;
  const bool darken = CurrentIndex <= 0;
  for (int i = 0; i < kColorCount; ++i) {
    if (!(EntryMask[i / 8] & (1 << (i % 8)))) continue;
    for (BYTE* channel : {&colors[i].rgbRed, &colors[i].rgbGreen, &colors[i].rgbBlue})
      *channel = darken ? Darkened(*channel, level) : Brightened(*channel, level);
  }
}

// The level shows in this object's drawing only: the shared colour table is
// the same before and after.
void TBrightObj::Draw() {
  if (!Visible || !BindPicture()) return;
  if (!HasColorTable(Dib)) return TAnimateObj::Draw();
  TSavedColors saved(Dib->DibPal);
  ApplyLevel(Dib->DibPal);
  TAnimateObj::Draw();
}

// The step only moves the level: the colour table is changed while this
// object draws and nowhere else, so an inactive object cannot make a
// shared picture drift.
void TBrightObj::Step() {
  if (!Visible) return;
  BindPicture();
  if (!Active) return;
  CurrentIndex = std::int16_t(CurrentIndex + Increasement);
  if (CurrentIndex <= MinIndex) {
    if (Return)
      Increasement = std::int16_t(-Increasement);
    else
      CurrentIndex = MaxIndex;
  }
  if (CurrentIndex >= MaxIndex) {
    if (Return)
      Increasement = std::int16_t(-Increasement);
    else
      CurrentIndex = MinIndex;
  }
  TakeParentMove();
}

void TAniPaletteObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TPaletteRange>(*this, source);
}

// 4 bytes. Indexes outside the table are clamped as they are read.
void TAniPaletteObj::ReadRange(TSceneStream& stream) {
  FirstIndex = stream.I16();
  LastIndex = stream.I16();
  Refresh();
}

void TAniPaletteObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  ReadRange(stream);
}

void TAniPaletteObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ReadRange(stream);
}

void TAniPaletteObj::Refresh() {
  FirstIndex = std::int16_t(std::clamp<int>(FirstIndex, 0, kColorCount - 1));
  LastIndex = std::int16_t(std::clamp<int>(LastIndex, 0, kColorCount - 1));
}

// A range ending before it starts rotates nothing.
void TAniPaletteObj::Step() {
  if (!Visible) return;
  BindPicture();
  if (!Active || !HasColorTable(Dib) || LastIndex <= FirstIndex) return;
  RGBQUAD* colors = Dib->DibPal;
  std::rotate(colors + FirstIndex, colors + FirstIndex + 1, colors + LastIndex + 1);
  TakeParentMove();
}

}  // namespace vxscene
