// The library's DirectSound object and its buffers, with the fields the
// scenes' sound manager keeps on each buffer.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/buffers/DirectSound.h"

namespace vxscene {
class TAnimateObj;
}
using vxscene::TAnimateObj;
class TDXSoundManger;

class TDirectSoundBuffer final {
 public:
  explicit TDirectSoundBuffer(IDirectSoundBuffer* buffer) : buffer_(buffer) {}
  ~TDirectSoundBuffer();
  TDirectSoundBuffer(const TDirectSoundBuffer&) = delete;
  TDirectSoundBuffer& operator=(const TDirectSoundBuffer&) = delete;

  bool Play(bool loop);
  void Stop();
  // Status neither playing nor looping: stopped or played to its end.
  bool IsPlaying() const;

  // Null for buffers of DAPlaySound.
  TDXSoundManger* Manager = nullptr;
  TAnimateObj* Owner = nullptr;
  // Handed back when the sound ends.
  std::int32_t Tag = 0;
  // Set after a successful play.
  BYTE Started = 0;
  BYTE Looping = 0;

 private:
  IDirectSoundBuffer* buffer_;
};

class TDXSound final {
 public:
  // Null when no DirectSound object can be made for the window.
  static std::unique_ptr<TDXSound> Create(HWND window);
  ~TDXSound();
  TDXSound(const TDXSound&) = delete;
  TDXSound& operator=(const TDXSound&) = delete;

  // A new buffer in the list holding the PCM wave image; null on failure.
  TDirectSoundBuffer* AddBuffer(const std::vector<BYTE>& pcmImage);
  // Stops and frees the buffer, when it is in the list.
  void FreeBuffer(TDirectSoundBuffer* buffer);
  // Frees the buffers of no manager that played to their end.
  void FreeEndedLooseBuffers();
  bool Contains(const TDirectSoundBuffer* buffer) const;

  std::vector<std::unique_ptr<TDirectSoundBuffer>> Buffers;

 private:
  explicit TDXSound(IDirectSound* sound) : sound_(sound) {}
  IDirectSound* sound_;
};
