// Sound: queued for an owner, played at once without one, or from a file.
#include "scenes/core/scripting/ScriptLibraries.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

// The sound the text of operand 1 names, else sound number a.
int SoundIndex(const TMacroRec& statement, const TSoundLibrary& sounds) {
  return statement.StrValue1.empty() ? statement.Value1 : sounds.FindSound(statement.StrValue1);
}

void PlayLoose(const TMacroRec& statement, TSoundLibrary& sounds, bool loop) {
  sounds.PlaySoundEntry(SoundIndex(statement, sounds), loop);
}

}  // namespace

void PlaySound(TMacroRec& statement, TContext& context, TSoundLibrary& sounds) {
  sounds.QueueSound(TargetObject(statement, context), SoundIndex(statement, sounds), statement.Value2);
}

void StopSound(TMacroRec& statement, TContext& context, TSoundLibrary& sounds) {
  sounds.StopSounds(TargetObject(statement, context));
}

void PlaySoundData(TMacroRec& statement, TContext& context, TSoundLibrary& sounds) {
  if (const HGLOBAL wave = FindBlock(std::uint32_t(statement.Value1)))
    sounds.PlaySoundData(wave, TargetObject(statement, context), statement.Value2);
}

void PlayMSSound(TMacroRec& statement, TContext&, TSoundLibrary& sounds) {
  PlayLoose(statement, sounds, false);
}
void LoopSound(TMacroRec& statement, TContext&, TSoundLibrary& sounds) { PlayLoose(statement, sounds, true); }
void StopMSSound(TMacroRec&, TContext&, TSoundLibrary& sounds) { sounds.StopLooseSounds(); }
void PlayFile(TMacroRec& statement, TContext&, TSoundLibrary& sounds) {
  sounds.PlayWaveFile(statement.StrValue1, false);
}
void PlayFileLoop(TMacroRec& statement, TContext&, TSoundLibrary& sounds) {
  sounds.PlayWaveFile(statement.StrValue1, true);
}

}  // namespace vxscene::script
