// Sound: queued for an owner, played at once without one, or from a file.
#include "scenes/script/SceneContext.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

// The sound the text of operand 1 names, else sound number a.
int SoundIndex(const TMacroRec& statement, const TDibAnimator& scene) {
  return statement.StrValue1.empty() ? statement.Value1 : scene.FindSound(statement.StrValue1);
}

void PlayLoose(const TMacroRec& statement, TDibAnimator& scene, bool loop) {
  if (TSoundEntry* entry = scene.GetSoundEntry(SoundIndex(statement, scene))) entry->Play(nullptr, 0, loop);
}

}  // namespace

void PlaySound(TMacroRec& statement, TContext& context) {
  SceneOf(context)->QueueSound(TargetObject(statement, context), SoundIndex(statement, *SceneOf(context)),
                               statement.Value2);
}

void StopSound(TMacroRec& statement, TContext& context) {
  SceneOf(context)->StopSounds(TargetObject(statement, context));
}

void PlaySoundData(TMacroRec& statement, TContext& context) {
  if (const HGLOBAL wave = FindBlock(std::uint32_t(statement.Value1)))
    SceneOf(context)->SoundManager.Play(wave, TargetObject(statement, context), false, statement.Value2);
}

void PlayMSSound(TMacroRec& statement, TContext& context) { PlayLoose(statement, *SceneOf(context), false); }
void LoopSound(TMacroRec& statement, TContext& context) { PlayLoose(statement, *SceneOf(context), true); }
void StopMSSound(TMacroRec&, TContext& context) { SceneOf(context)->StopLooseSounds(); }
void PlayFile(TMacroRec& statement, TContext& context) {
  SceneOf(context)->PlayWaveFile(statement.StrValue1);
}
void PlayFileLoop(TMacroRec& statement, TContext& context) {
  SceneOf(context)->PlayWaveFile(statement.StrValue1, true);
}

}  // namespace vxscene::script
