// Pictures drawn at a changing scale: TDibScaleObj (type 13) grows and
// shrinks anchored to a point or a region edge; TRunScaleObj (20) moves
// along one axis and is sized by how far along the way it is.
#pragma once

#include "scenes/core/AnimateObj.h"
#include "scenes/effects/EffectCodes.h"

namespace vxscene {

struct TScaleFields {
  std::int16_t Scale = 10;  // percent
  std::int16_t ScaleFrom = 10, ScaleTo = 100;
  BYTE Return = 1;
  std::int16_t Increasement = 5;
  // 1 the region's left (top) edge, 2 centred on the position, 3 the
  // region's right (bottom) edge, anything else the position.
  BYTE HorzAnchor = 0, VertAnchor = 0;
  std::int16_t RegionLeft = 0, RegionTop = 0, RegionRight = 0, RegionBottom = 0;
  BYTE Rebirth = 0;
  BYTE Random = 0;
};

class TDibScaleObj final : public TAnimateObj, public TScaleFields {
 public:
  TDibScaleObj() { TypeCode = SOT_SCALE; }

  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibScaleObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadScaleFields(TSceneStream& stream);
  bool OutOfRange() const;
  void StartAgain();
};

struct TRunScaleFields {
  BYTE Axis = 1;  // 1 vertical, anything else horizontal
  std::int16_t FromX = 160, FromY = 120;
  std::int16_t DX = -2, DY = 1;
  std::int16_t MinScale = 10, MaxScale = 100, CurrentScale = 10;
  BYTE Random = 0;
  std::int16_t ToX = 0, ToY = 240;
  BYTE Reverse = 0;  // large far away, small near
};

class TRunScaleObj final : public TAnimateObj, public TRunScaleFields {
 public:
  TRunScaleObj() { TypeCode = SOT_RUNSCALE; }

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TRunScaleObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadRunScaleFields(TSceneStream& stream);
  bool Vertical() const { return Axis == 1; }
  void WrapAlongAxis();
  void UpdateScale();
};

}  // namespace vxscene
