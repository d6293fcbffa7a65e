// The desktop output through SDL's dummy driver, which needs no sound card
// and takes sound in real time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "OutputDevices.h"
#include "SoundBuffers.h"
#include "VirtualAudio.h"
#include "WaveSamples.h"

namespace {

using SdlOutputTest = VirtualAudio;

TEST_F(SdlOutputTest, PullsSoundFromTheMixer) {
  // SDL reads this variable when its audio starts, so it must be set before the output is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<vxaudio::OutputDevice> output = vxaudio::OpenSdlOutput(vxaudio::Mixer::Instance());
  if (!output) GTEST_SKIP() << "SDL has no audio driver here";
  const auto samples = wavesamples::ConstantPcm16(44100, 2, 100);
  IDirectSoundBuffer* buffer =
      CreateFilledBuffer(*sound_, PcmFormat(2, 44100, 16), samples.data(), samples.size(), 0);
  ASSERT_NE(buffer, nullptr);
  // Looping keeps the buffer playing however long the output takes to ask for sound.
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  DWORD play = 0;
  // The sleeps add up to at least five seconds before the test gives up; the loop ends as soon as
  // the play position leaves 0.
  for (int tries = 0; tries < 5000 && play == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    buffer->GetCurrentPosition(&play, nullptr);
  }
  EXPECT_NE(play, 0u);
  output.reset();
  buffer->Release();
}

}  // namespace
