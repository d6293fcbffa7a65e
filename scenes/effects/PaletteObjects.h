// Colour-table effects on an 8-bit scene picture: TBrightObj (type 19)
// brightens or darkens chosen entries by a level swinging between two
// bounds; TAniPaletteObj (23) rotates a range of entries by one place a
// tick (colour cycling). The colour table is the picture's, shared by every
// object that draws it.
#pragma once

#include <array>

#include "scenes/core/AnimateObj.h"
#include "scenes/effects/EffectCodes.h"

namespace vxscene {

struct TBrightFields {
  std::int16_t MinIndex = 0, MaxIndex = 255;
  std::int16_t CurrentIndex = 0;  // the signed level: <= 0 darkens, > 0 brightens
  std::int16_t Increasement = 5;
  BYTE Return = 1;
  // Bit i (bit i mod 8 of byte i div 8) chooses colour-table entry i.
  std::array<BYTE, 32> EntryMask;
};

class TBrightObj final : public TAnimateObj, public TBrightFields {
 public:
  TBrightObj();

  // Changes the chosen entries of a 256-entry colour table by the level.
  void ApplyLevel(RGBQUAD* colors) const;

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TBrightObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadBrightFields(TSceneStream& stream);
};

struct TPaletteRange {
  std::int16_t FirstIndex = 0, LastIndex = 255;
};

class TAniPaletteObj final : public TAnimateObj, public TPaletteRange {
 public:
  TAniPaletteObj() { TypeCode = SOT_PALETTE; }

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Refresh() override;

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TAniPaletteObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadRange(TSceneStream& stream);
};

}  // namespace vxscene
