// Spinning pictures: TDibRotate (type 8) spins while it floats inside its
// region, bouncing off its edges and other objects; TScaleRotate (9) spins
// and breathes between two scales while it moves inside a box.
#pragma once

#include "scenes/core/AnimateObj.h"
#include "scenes/effects/EffectCodes.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

// The restart point is carried and moved, not used in motion.
struct TRotateFields : TMotionFrame {
  TRotateFields() : TMotionFrame(0, 0, kClassicSceneRegion) {}

  std::int16_t Angle = 0;   // degrees
  std::int16_t DAngle = 5;  // degrees per tick
};

class TDibRotate final : public TAnimateObj, public TRotateFields {
 public:
  TDibRotate() { TypeCode = SOT_ROTATE; }

  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void DoCollide(int directionMask) override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibRotate(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadRotateFields(TSceneStream& stream);
};

struct TScaleRotateFields {
  std::int16_t DAngle = 5;
  std::int16_t OriginScaleX = 0, OriginScaleY = 0;  // percent
  std::int16_t DScaleX = 1, DScaleY = 1;
  std::int16_t MaxScaleX = 200, MaxScaleY = 200;
  std::int16_t DX = 1, DY = 1;
  std::int16_t FromX = 0, FromY = 0, ToX = 320, ToY = 200;  // the box of the position
  BYTE Return = 0;
};

class TScaleRotate final : public TAnimateObj, public TScaleRotateFields {
 public:
  TScaleRotate() { TypeCode = SOT_SCALEROTATE; }

  // Not stored, and not copied by clones.
  std::int16_t Angle = 0;
  std::int16_t ScaleX = 0, ScaleY = 0;

  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TScaleRotate(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadScaleRotateFields(TSceneStream& stream);
  void StepScales();
  void StepPosition();
};

}  // namespace vxscene
