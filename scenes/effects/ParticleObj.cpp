#include "scenes/effects/ParticleObj.h"

#include <algorithm>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/effects/EffectCodes.h"
#include "scenes/effects/EffectSupport.h"

namespace vxscene {
namespace {

// Template names are stored with their closing NUL in at most this many bytes.
constexpr std::uint16_t kMaxTemplateBytes = 256;
constexpr int kFadeTicks = 10;

std::string TemplateName(TSceneStream& stream) {
  const std::uint16_t length = stream.U16();
  if (length > kMaxTemplateBytes)
    throw ESceneFormat("particle template name of " + std::to_string(length) + " bytes");
  const auto* bytes = reinterpret_cast<const char*>(stream.Bytes(length));
  return std::string(bytes, std::find(bytes, bytes + length, '\0'));
}

}  // namespace

TParticleObj::TParticleObj() {
  TypeCode = SOT_PARTICLE;
  SetUserEventName("OnBorn");
}

// The copy starts with no live particles: those belong to the original.
void TParticleObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TEmitterFields>(*this, source);
  Countdown = Interval;
}

// Version 3/4 only: the names, three counts, the region and FadeAtEnd. A
// name over 256 bytes refuses the record.
void TParticleObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  const std::uint16_t count = stream.U16();
  Templates.clear();
  for (std::uint16_t i = 0; i < count; ++i) Templates.push_back(TemplateName(stream));
  Maximum = stream.I16();
  Interval = stream.I16();
  Lifetime = stream.I16();
  RegionLeft = stream.I16();
  RegionTop = stream.I16();
  RegionRight = stream.I16();
  RegionBottom = stream.I16();
  FadeAtEnd = stream.U8();
  Countdown = Interval;
}

const TPropTable& TParticleObj::PropertyRows() const {
  using R = TPropRowsOf<TParticleObj>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TParticleObj::RegionLeft>(PROP_REGIONLEFT),
      R::Field<&TParticleObj::RegionTop>(PROP_REGIONTOP),
      R::Field<&TParticleObj::RegionRight>(PROP_REGIONRIGHT),
      R::Field<&TParticleObj::RegionBottom>(PROP_REGIONBOTTOM),
      R::Field<&TParticleObj::Maximum>(PROP_MAXIMUM),
      R::Field<&TParticleObj::Interval>(PROP_INTERVAL),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

void TParticleObj::SetVisible(bool visible) {
  TAnimateObj::SetVisible(visible);
  for (const TParticle& particle : std::vector<TParticle>(Live))
    if (TAnimateObj* object = particle.Object.Get()) object->SetVisible(visible);
}

void TParticleObj::Prepare() {
  TAnimateObj::Prepare();
  Countdown = Interval;
  Live.clear();
}

// Over its last ticks a particle blends out: opaque modes become their
// blending twins, at ten percent a tick left.
void TParticleObj::AgeParticles() {
  if (Lifetime <= 0) return;
  for (TParticle& particle : Live) {
    TAnimateObj* object = particle.Object.Get();
    if (!object) continue;
    --particle.Life;
    if (FadeAtEnd && particle.Life < kFadeTicks) {
      if (object->DrawingMode() == 0) object->SetDrawMode(4);
      if (object->DrawingMode() == 1) object->SetDrawMode(2);
      object->Opacity = std::int16_t(particle.Life * 10);
    }
    if (particle.Life <= 0) Scene->DeleteObject(object);
  }
}

void TParticleObj::Adopt(TAnimateObj& particle) {
  const TObjRef emitter(this);
  particle.SetDeleteHook([emitter](TAnimateObj& gone) {
    auto* owner = static_cast<TParticleObj*>(emitter.Get());
    if (!owner) return;
    std::erase_if(owner->Live, [&](const TParticle& p) { return p.Object.Get() == &gone; });
  });
  particle.XPos = std::int16_t(RandomBelow(Scene, RegionRight - RegionLeft) + RegionLeft);
  particle.YPos = std::int16_t(RandomBelow(Scene, RegionBottom - RegionTop) + RegionTop);
  particle.SetVisible(true);
  particle.SetActive(true);
  Live.push_back({TObjRef(&particle), Lifetime});
}

// The scene's clone refuses emitters, so particles never emit particles.
void TParticleObj::Emit() {
  if (int(Live.size()) >= Maximum) return;
  const std::string& name = Templates[std::size_t(RandomBelow(Scene, int(Templates.size())))];
  TAnimateObj* source = Scene->FindObject(name);
  TAnimateObj* particle = source ? Scene->CloneObject(source) : nullptr;
  if (!particle) return;
  Adopt(*particle);
  if (HasEvent(SEV_USER)) {
    Scene->EventValue1 = 0;
    Scene->EventValue2 = 0;
    RunEvent(SEV_USER);
  }
}

// Interval 0 or less never emits: the countdown passes 0 before it is looked at.
void TParticleObj::Step() {
  if (Templates.empty() || !Scene || !Active || !Visible) return;
  AgeParticles();
  if (--Countdown != 0) return;
  Emit();
  Countdown = Interval;
}

}  // namespace vxscene
