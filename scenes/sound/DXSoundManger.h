// A scene's sound manager: plays wave blocks for scene objects through the
// library's DirectSound object and tells the scene when a sound starts,
// stops or ends. Calls come from the player window's thread only; ends are
// found by Poll, once per tick.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "scenes/sound/DXSound.h"

class TDXSoundManger final {
 public:
  using TSoundEvent = std::function<void(TAnimateObj* owner, std::int32_t tag)>;

  TSoundEvent OnSoundEnd;
  TSoundEvent OnSoundStart;
  TSoundEvent OnSoundStop;

  // Every operation does nothing while the library has no DirectSound
  // object. With an owner, the owner's earlier sounds end first.
  void Play(HGLOBAL wave, TAnimateObj* owner, bool loop, std::int32_t tag);
  void StopOwnerSounds(TAnimateObj* owner);
  void StopOwner(TAnimateObj* owner);
  void StopAll();
  void StopLoose();
  void EndLoose();
  void Poll();
  void ForgetOwner(TAnimateObj* owner);

  ~TDXSoundManger();

 private:
  enum class Walk { kDownward, kUpward };
  using Filter = std::function<bool(const TDirectSoundBuffer&)>;
  // This manager's buffers that pass the filter, last first unless upward,
  // taken before any event runs: an event may play or stop sounds itself.
  std::vector<TDirectSoundBuffer*> Select(TDXSound& sound, Walk walk, const Filter& filter) const;
  // Each buffer is freed, then OnSoundEnd (owner, tag) fires.
  void EndEach(const Filter& filter);
  // OnSoundStop (owner, 0) fires for an owned buffer, then it is freed.
  void StopEach(const Filter& filter);
  static void Fire(const TSoundEvent& event, TAnimateObj* owner, std::int32_t tag);
};
