// Pictures drawn through a wave table: every row (TDibDistortY, type 6) or
// every column (TDibDistortX, type 7) is shifted by the table entry at
// phase + line, and the phase slides along the table each tick while the
// picture floats inside its region.
#pragma once

#include <array>

#include "graphics/dib/DibObj.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/effects/EffectCodes.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

struct TWaveFields : TMotionFrame {
  BYTE Flip = 0;
  std::int16_t Phase = 0;
  std::int16_t MaxPoint = 10;  // 0 .. kOffsetTableSize - 1
  std::uint16_t LineIncreasement = 1;
  std::array<SHORT, kOffsetTableSize> Wave{};
  BYTE Return = 1;
  BYTE Random = 0;
};

class TDibDistortObj : public TAnimateObj, public TWaveFields {
 public:
  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  void CopyFrom(const TAnimateObj& source) override;
  // Whether columns, not rows, are shifted.
  virtual bool ShiftsColumns() const = 0;

 private:
  void ReadWaveFields(TSceneStream& stream);
  void KeepPhaseInTable();
};

class TDibDistortY final : public TDibDistortObj {
 public:
  TDibDistortY() { TypeCode = SOT_DISTORTY; }

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TDibDistortY(); }
  bool ShiftsColumns() const override { return false; }
};

class TDibDistortX final : public TDibDistortObj {
 public:
  TDibDistortX() { TypeCode = SOT_DISTORTX; }

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TDibDistortX(); }
  bool ShiftsColumns() const override { return true; }
};

}  // namespace vxscene
