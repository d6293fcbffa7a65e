// The process's one mixer: every playing sound buffer is a voice mixed into
// 16-bit stereo at the output rate. The output the back end gives (SDL, or
// the silent one that consumes sound on the clock) pulls mixed frames from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/wave/WaveFormat.h"

namespace vxwin {
class AudioOutput;
class BackEnd;
}  // namespace vxwin

namespace vxaudio {

constexpr DWORD kOutputRate = 44100;
constexpr int kUnityGain = 65536;

struct NotifyPosition {
  DWORD offset = 0;
  HANDLE event = 0;
};

// The playing state of one sound buffer. Every field is read and written
// under Mixer::Instance().Mutex(), by the buffer's owner and by the mixer.
struct Voice {
  std::vector<BYTE> data;
  WAVEFORMATEX format;
  DWORD frames = 0;
  // In frames, 32.32 fixed point.
  std::uint64_t position = 0;
  DWORD frequency = 0;
  bool playing = false;
  bool looping = false;
  int gainLeft = kUnityGain;
  int gainRight = kUnityGain;
  // Offsets in ascending order; `nextNotify` is the first not yet passed.
  std::vector<NotifyPosition> notifyAt;
  std::vector<HANDLE> notifyOnStop;
  std::size_t nextNotify = 0;

  DWORD PlayCursor() const { return DWORD(position >> 32) * format.nBlockAlign; }
  void SetPlayCursor(DWORD byteOffset);
};

class Mixer final {
 public:
  static Mixer& Instance();

  std::mutex& Mutex() { return mutex_; }
  // Under Mutex(): the voice joins or leaves the mix. Leaving signals the
  // voice's stop notifications.
  void Start(Voice& voice);
  void Stop(Voice& voice);
  // Takes Mutex() and mixes `frames` stereo frames into `out`.
  void Render(std::int16_t* out, std::size_t frames);
  // Opens the output of the back end in use, unless it is open already.
  void EnsureOutput();

 private:
  Mixer() = default;
  ~Mixer();
  void MixChunk(std::int32_t* sums, std::size_t frames);

  std::mutex mutex_;
  std::vector<Voice*> active_;
  std::mutex outputMutex_;
  const vxwin::BackEnd* outputFrom_ = nullptr;
  std::unique_ptr<vxwin::AudioOutput> output_;
};

}  // namespace vxaudio
