/*
 * Checks that the mixer sends its sound to the output of whichever back end is set, and that a
 * playing buffer carries on when the back end changes. The test back end keeps the AudioSource it
 * is given, so the test can call render itself and see exactly how far the play position moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/buffers/DirectSound.h"
#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/base/Clock.h"
#include "platform/windows/backend/BackEnd.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

// A back end whose output takes sound only when the test pulls it.
class PulledOutputBackEnd final : public vxwin::BackEnd {
 public:
  // Mirrors its own lifetime in the back end's flag, so the test can tell when the device opens
  // and drops the output.
  struct Output final : vxwin::AudioOutput {
    explicit Output(bool& open) : open_(open) { open_ = true; }
    ~Output() override { open_ = false; }
    bool& open_;
  };

  std::unique_ptr<vxwin::AudioOutput> OpenAudioOutput(const vxwin::AudioSource& source) override {
    this->source = source;
    return std::make_unique<Output>(open);
  }

  vxwin::AudioSource source;
  bool open = false;
};

TEST(MixerTest, SoundGoesToTheOutputOfTheBackEndInUse) {
  vxclock::UseVirtualTime(true);
  PulledOutputBackEnd backEnd;
  vxwin::SetBackEnd(&backEnd);
  IDirectSound* sound = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
  ASSERT_TRUE(backEnd.open);
  EXPECT_EQ(backEnd.source.rate, 44100u);

  const auto samples = wavesamples::ConstantPcm16(44100, 1, 1000);
  IDirectSoundBuffer* buffer =
      CreateFilledBuffer(*sound, PcmFormat(1, 44100, 16), samples.data(), samples.size(), 0);
  ASSERT_NE(buffer, nullptr);
  buffer->Play(0, 0, 0);
  vxclock::Advance(100000);
  DWORD play = 1;
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 0u) << "the clock alone moves nothing: this output is pulled";
  // 441 stereo frames, 10 ms at 44100 Hz. The buffer is mono 16-bit, so its position moves by 441
  // * 2 = 882 bytes.
  std::vector<std::int16_t> frames(2 * 441);
  backEnd.source.render(frames.data(), 441);
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 441u * 2);
  EXPECT_EQ(frames[0], 1000);

  // Back on the base back end, the next device opens its silent output on the clock.
  vxwin::SetBackEnd(nullptr);
  // The buffer is not released here: it outlives its device and is still playing when the next one
  // is created.
  sound->Release();
  ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
  EXPECT_FALSE(backEnd.open);
  // 10000 microseconds are another 441 frames, which brings the position to 882 frames, or 1764
  // bytes.
  vxclock::Advance(10000);
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 882u * 2);
  buffer->Release();
  sound->Release();
}

}  // namespace
