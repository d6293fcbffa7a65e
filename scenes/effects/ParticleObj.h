// An emitter (type 32) that keeps cloning scene objects chosen at random
// from a list of names, at random places in its region, gives each clone a
// lifetime and hands it to the scene for deletion when the time is up. It
// draws nothing itself; its "OnBorn" script runs for every new particle.
#pragma once

#include <string>
#include <vector>

#include "scenes/core/AnimateObj.h"

namespace vxscene {

struct TEmitterFields {
  std::vector<std::string> Templates;
  std::int16_t Maximum = 5;     // most live particles
  std::int16_t Interval = 10;   // ticks between emissions
  std::int16_t Lifetime = 100;  // 0 or less: particles live for ever
  std::int16_t RegionLeft = 0, RegionTop = 0, RegionRight = 640, RegionBottom = 400;
  BYTE FadeAtEnd = 1;  // particles fade during their last 10 ticks
};

class TParticleObj final : public TAnimateObj, public TEmitterFields {
 public:
  TParticleObj();

  struct TParticle {
    TObjRef Object;  // a scene object, owned by the scene
    int Life = 0;    // ticks left
  };

  std::vector<TParticle> Live;
  std::int32_t Countdown = 10;

  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void SetVisible(bool visible) override;
  void Step() override;
  void Prepare() override;
  bool MouseMove(int, int) override { return false; }
  bool MouseDown(int, int) override { return false; }
  bool MouseUp(int, int) override { return false; }

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TParticleObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void AgeParticles();
  void Emit();
  void Adopt(TAnimateObj& particle);
};

}  // namespace vxscene
