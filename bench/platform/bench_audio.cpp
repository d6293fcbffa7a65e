// Mixing cost: 16 looping 44.1 kHz stereo buffers mixed for 10 seconds of
// audio per iteration; the counter is the CPU time per second of audio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "platform/audio/buffers/DirectSound.h"
#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/Clock.h"

namespace {

constexpr int kBuffers = 16;
constexpr int kSecondsOfAudio = 10;

// One second of interleaved 16-bit stereo, 4 bytes a frame, the right channel being the left
// negated. The peak of 2000 keeps sixteen tones summed at full volume within 32000, below the
// 16-bit limit of 32767.
std::vector<BYTE> Tone(int index) {
  std::vector<BYTE> samples(44100 * 4);
  for (std::size_t frame = 0; frame < 44100; ++frame) {
    const auto value = std::int16_t(2000 * std::sin(frame * (0.01 + 0.003 * index)));
    le::Put16(&samples[4 * frame], std::uint16_t(value));
    le::Put16(&samples[4 * frame + 2], std::uint16_t(-value));
  }
  return samples;
}

void BM_MixSixteenLoopingStereoBuffers(benchmark::State& state) {
  // The silent output: nothing but this loop takes frames from the mixer.
  vxclock::UseVirtualTime(true);
  IDirectSound* sound = nullptr;
  DirectSoundCreate(nullptr, &sound, nullptr);
  std::vector<IDirectSoundBuffer*> buffers;
  for (int i = 0; i < kBuffers; ++i) {
    const auto samples = Tone(i);
    buffers.push_back(CreateFilledBuffer(*sound, PcmFormat(2, 44100, 16), samples.data(), samples.size(),
                                         DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN));
    // Pans run from -8000 to 7000, inside DirectSound's range of -10000 to 10000.
    buffers.back()->SetPan(i * 1000 - 8000);
    // Each tone lasts one second, so without looping the later blocks would have nothing left to
    // mix.
    buffers.back()->Play(0, 0, DSBPLAY_LOOPING);
  }
  std::vector<std::int16_t> out(2 * 1024);
  double cpuSeconds = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    // The division rounds down: 441000 / 1024 gives 430 blocks, or 440320 frames, about 9.98
    // seconds.
    for (int block = 0; block < 44100 * kSecondsOfAudio / 1024; ++block)
      vxaudio::Mixer::Instance().Render(out.data(), 1024);
    cpuSeconds += double(std::clock() - start) / CLOCKS_PER_SEC;
    benchmark::DoNotOptimize(out.data());
  }
  // Repeats the loop's rounded block count, so the cost is divided by the audio really rendered,
  // not by a nominal ten seconds.
  const double audioSeconds = double(state.iterations()) * (44100 * kSecondsOfAudio / 1024) * 1024 / 44100;
  state.counters["cpu_ms_per_audio_s"] = 1000 * cpuSeconds / audioSeconds;
  for (IDirectSoundBuffer* buffer : buffers) buffer->Release();
  sound->Release();
}
BENCHMARK(BM_MixSixteenLoopingStereoBuffers)->Unit(benchmark::kMillisecond);

}  // namespace
