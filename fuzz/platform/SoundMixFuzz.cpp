// A wave played through a sound buffer and mixed: the first byte holds the
// play flags (bit 1 loops), the rest is the wave image.
#include "fuzz/FuzzTargets.h"
#include "platform/audio/buffers/DirectSound.h"
#include "platform/audio/buffers/Mixer.h"
#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/base/Clock.h"

namespace {

constexpr std::size_t kMixedFrames = 2048;
constexpr DWORD kLoopFlag = 2;

IDirectSound& Sound() {
  static IDirectSound* sound = [] {
    // Sound plays only as far as the input mixes it.
    vxclock::UseVirtualTime(true);
    IDirectSound* created = nullptr;
    DirectSoundCreate(nullptr, &created, nullptr);
    return created;
  }();
  return *sound;
}

}  // namespace

VX_FUZZ_TARGET(SoundMix)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const DWORD flags = input.Byte();
  const auto wave = ReadWaveImage(input.Rest(), input.RestSize());
  if (!wave) return 0;
  const auto pcm = DecodeWave(*wave);
  if (!pcm) return 0;
  IDirectSoundBuffer* buffer =
      CreateFilledBuffer(Sound(), pcm->format, pcm->samples.data(), pcm->samples.size(),
                         DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN);
  if (buffer == nullptr) return 0;
  buffer->Play(0, 0, (flags & kLoopFlag) ? DSBPLAY_LOOPING : 0);
  static std::int16_t mixed[2 * kMixedFrames];
  vxaudio::Mixer::Instance().Render(mixed, kMixedFrames);
  buffer->Release();
  return 0;
}
