// A picture moving with a constant velocity inside a region, bouncing or
// restarting at its edges (type 2), and the same with a drop shadow (type 3).
#pragma once

#include "scenes/core/AnimateObj.h"
#include "scenes/objects/MotionStep.h"

namespace vxscene {

struct TFloatFields : TMotionFrame {
  TFloatFields() : TMotionFrame(1, 1, {}) {}

  BYTE Flip = 0;  // mirror the picture when bouncing
  BYTE EnableFlipX = 1, EnableFlipY = 1;
  BYTE Return = 1;         // bounce instead of restarting
  BYTE Random = 0;         // on an edge, the other coordinate at random in the region
  std::int16_t Speed = 1;  // ticks per move
};

class TDibFloatObj : public TAnimateObj, public TFloatFields {
 public:
  TDibFloatObj();

  std::int16_t Countdown = 1;

  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void DoCollide(int directionMask) override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibFloatObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadFloatFields(TSceneStream& stream, bool newVersion);
};

struct TFloatShadowFields {
  std::int16_t ShadowX = 5, ShadowY = 5;
  std::int16_t ShadowDepth = 50;  // percent
};

class TDibFloatShadow final : public TDibFloatObj, public TFloatShadowFields {
 public:
  TDibFloatShadow();

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Draw() override;

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TDibFloatShadow(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadShadowFields(TSceneStream& stream);
};

}  // namespace vxscene
