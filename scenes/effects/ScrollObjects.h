// Small moving pictures: TDibRunHorz (type 10) and TDibRunVert (11) scroll a
// picture endlessly inside a window of the object's size; TFloatLimitObj
// (14) slides once between two limits and hides on arrival; TMergeObj (21)
// floats while its opacity pulses between two levels.
#pragma once

#include "scenes/core/AnimateObj.h"
#include "scenes/effects/EffectCodes.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

struct TRunFields {
  std::int16_t Delta = 1;  // DX of the horizontal class, DY of the vertical one
};

class TDibRunObj : public TAnimateObj, public TRunFields {
 public:
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;

 protected:
  TDibRunObj(BYTE typeCode);
  void CopyFrom(const TAnimateObj& source) override;

 private:
  bool Horizontal() const { return TypeCode == SOT_RUNHORZ; }
};

class TDibRunHorz final : public TDibRunObj {
 public:
  TDibRunHorz() : TDibRunObj(SOT_RUNHORZ) {}

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TDibRunHorz(); }
  const TPropTable& PropertyRows() const override;
};

class TDibRunVert final : public TDibRunObj {
 public:
  TDibRunVert() : TDibRunObj(SOT_RUNVERT) {}

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TDibRunVert(); }
  const TPropTable& PropertyRows() const override;
};

struct TLimitFields {
  std::int16_t LimitFrom = 0, LimitTo = 320;  // either order
  std::int16_t Delta = 1;
  BYTE Vertical = 0;
};

class TFloatLimitObj final : public TAnimateObj, public TLimitFields {
 public:
  TFloatLimitObj() { TypeCode = SOT_FLOATLIMIT; }

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TFloatLimitObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadLimitFields(TSceneStream& stream);
};

struct TMergeFields : TMotionFrame {
  std::int16_t Increasement = 5;  // opacity step per tick
  std::int16_t MinMerge = 0, MaxMerge = 100;
  BYTE Return = 1;  // the opacity bounces
  BYTE Flip = 0;
  BYTE MoveReturn = 1;  // the motion bounces
  BYTE Random = 0;
};

class TMergeObj final : public TAnimateObj, public TMergeFields {
 public:
  TMergeObj() { TypeCode = SOT_MERGE; }

  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void DoCollide(int directionMask) override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TMergeObj(); }
  void CopyFrom(const TAnimateObj& source) override;
};

}  // namespace vxscene
