// The family of commands that plays and stops a scene's sounds: the part
// of the scene it reaches, which the scene hands its scripts
// (ScriptLibraries.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

namespace vxscene {

class TAnimateObj;

// Sounds: the scene's entries by number or name (-1 for none), queued for
// an owner to start with the next frame or played at once with none.
class TSoundLibrary {
 public:
  virtual ~TSoundLibrary() = default;

  virtual int FindSound(const std::string& name) const = 0;
  virtual void QueueSound(TAnimateObj* owner, int index, std::int32_t tag) = 0;
  virtual void PlaySoundEntry(int index, bool loop) = 0;
  virtual void PlaySoundData(HGLOBAL wave, TAnimateObj* owner, std::int32_t tag) = 0;
  // Null stops every sound.
  virtual void StopSounds(TAnimateObj* owner) = 0;
  virtual void StopLooseSounds() = 0;
  // A wave file by its path, else by its name in the scene's data folder.
  virtual void PlayWaveFile(const std::string& path, bool loop) = 0;
};

}  // namespace vxscene
