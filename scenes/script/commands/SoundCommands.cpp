// Sound: queued for an owner, played at once without one, or from a file.
#include "scenes/core/scripting/SoundLibrary.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {
namespace {

// The sound the text of operand 1 names, else sound number a.
int SoundIndex(const TMacroRec& statement, const TSoundLibrary& sounds) {
  // A text that is not empty wins over the number even when it names no sound; what the lookup
  // gives then goes on unchanged. With no text and Value1 of 3, the result is 3.
  return statement.StrValue1.empty() ? statement.Value1 : sounds.FindSound(statement.StrValue1);
}

// The target is not read here, so a loose sound has no owner to be stopped by; StopMSSound ends
// these.
void PlayLoose(const TMacroRec& statement, TSoundLibrary& sounds, bool loop) {
  sounds.PlaySoundEntry(SoundIndex(statement, sounds), loop);
}

}  // namespace

void PlaySound(TSoundLibrary& sounds, TMacroRec& statement, TContext& context) {
  // Value2 is passed on as it stands, whichever way the sound was chosen.
  sounds.QueueSound(TargetObject(statement, context), SoundIndex(statement, sounds), statement.Value2);
}

void StopSound(TSoundLibrary& sounds, TMacroRec& statement, TContext& context) {
  sounds.StopSounds(TargetObject(statement, context));
}

void PlaySoundData(TSoundLibrary& sounds, TMacroRec& statement, TContext& context) {
  // Operand 1 is a block number here, not a sound number, and a number that finds no block plays
  // nothing.
  if (const HGLOBAL wave = FindBlock(std::uint32_t(statement.Value1)))
    sounds.PlaySoundData(wave, TargetObject(statement, context), statement.Value2);
}

void PlayMSSound(TSoundLibrary& sounds, TMacroRec& statement, TContext&) {
  PlayLoose(statement, sounds, false);
}
void LoopSound(TSoundLibrary& sounds, TMacroRec& statement, TContext&) { PlayLoose(statement, sounds, true); }
void StopMSSound(TSoundLibrary& sounds, TMacroRec&, TContext&) { sounds.StopLooseSounds(); }
// The text is taken as the file name alone, with no fallback to a number as in SoundIndex.
void PlayFile(TSoundLibrary& sounds, TMacroRec& statement, TContext&) {
  sounds.PlayWaveFile(statement.StrValue1, false);
}
void PlayFileLoop(TSoundLibrary& sounds, TMacroRec& statement, TContext&) {
  sounds.PlayWaveFile(statement.StrValue1, true);
}

}  // namespace vxscene::script
