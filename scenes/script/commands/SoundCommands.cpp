// Sound: queued for an owner, played at once without one, or from a file.
#include "scenes/core/ScriptedScene.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

// The sound the text of operand 1 names, else sound number a.
int SoundIndex(const TMacroRec& statement, const TScriptedScene& scene) {
  return statement.StrValue1.empty() ? statement.Value1 : scene.FindSound(statement.StrValue1);
}

void PlayLoose(const TMacroRec& statement, TScriptedScene& scene, bool loop) {
  scene.PlaySoundEntry(SoundIndex(statement, scene), loop);
}

}  // namespace

void PlaySound(TMacroRec& statement, TContext& context) {
  context.Scene->QueueSound(TargetObject(statement, context), SoundIndex(statement, *context.Scene),
                            statement.Value2);
}

void StopSound(TMacroRec& statement, TContext& context) {
  context.Scene->StopSounds(TargetObject(statement, context));
}

void PlaySoundData(TMacroRec& statement, TContext& context) {
  if (const HGLOBAL wave = FindBlock(std::uint32_t(statement.Value1)))
    context.Scene->PlaySoundData(wave, TargetObject(statement, context), statement.Value2);
}

void PlayMSSound(TMacroRec& statement, TContext& context) { PlayLoose(statement, *context.Scene, false); }
void LoopSound(TMacroRec& statement, TContext& context) { PlayLoose(statement, *context.Scene, true); }
void StopMSSound(TMacroRec&, TContext& context) { context.Scene->StopLooseSounds(); }
void PlayFile(TMacroRec& statement, TContext& context) {
  context.Scene->PlayWaveFile(statement.StrValue1, false);
}
void PlayFileLoop(TMacroRec& statement, TContext& context) {
  context.Scene->PlayWaveFile(statement.StrValue1, true);
}

}  // namespace vxscene::script
