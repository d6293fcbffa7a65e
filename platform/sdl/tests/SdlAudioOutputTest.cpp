// The SDL sound output through SDL's dummy driver, which needs no sound card
// and takes sound in real time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlBackEnd.h"

namespace {

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  // SDL reads this variable when its audio starts, so it is set before a test opens an output, and
  // replaces what an earlier test left there.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  vxwin::AudioSource CountingSource() {
    // A frame is two samples, hence 2 * frames values of silence. The function holds `this`, so an
    // output must stop pulling before the fixture goes.
    return {44100, [this](std::int16_t* out, std::size_t frames) {
              std::fill(out, out + 2 * frames, std::int16_t(0));
              taken_ += frames;
            }};
  }

  // Waits a few seconds of real time at most for the output to take sound.
  bool TakesSound() {
    // Returns at once when frames are already counted, so a new wait within a test would need
    // taken_ set to 0 first.
    for (int tries = 0; tries < 5000 && taken_ == 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return taken_ > 0;
  }

  // Atomic because SDL pulls sound on a thread of its own while the test reads the count.
  std::atomic<std::size_t> taken_{0};
};

TEST_F(SdlAudioOutputTest, PullsSoundFromItsSource) {
  std::unique_ptr<vxwin::AudioOutput> output = vxsdl::OpenSdlAudioOutput(CountingSource());
  if (!output) GTEST_SKIP() << "SDL has no audio driver here";
  EXPECT_TRUE(TakesSound());
  output.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlAudioOutputTest, TheBackEndPlaysThroughSdlInRealTimeAndOnTheClockInVirtualTime) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  {
    // The scope closes this output before the clock changes; still open, it would keep SDL's audio
    // running and fail the check that virtual time leaves it off.
    std::unique_ptr<vxwin::AudioOutput> output = vxwin::CurrentBackEnd().OpenAudioOutput(CountingSource());
    ASSERT_NE(output, nullptr);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(TakesSound());
  }
  vxclock::UseVirtualTime(true);
  {
    std::unique_ptr<vxwin::AudioOutput> output = vxwin::CurrentBackEnd().OpenAudioOutput(CountingSource());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    taken_ = 0;
    // 100000 microseconds at 44100 frames a second are 4410 frames. The count is exact because the
    // source is pulled by the clock's advance, not by a device in real time.
    vxclock::Advance(100000);
    EXPECT_EQ(taken_, 4410u);
  }
  vxclock::UseVirtualTime(false);
  vxsdl::Shutdown();
}

TEST_F(SdlAudioOutputTest, ShuttingTheBackEndDownClosesItsOutputs) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  std::unique_ptr<vxwin::AudioOutput> output = vxwin::CurrentBackEnd().OpenAudioOutput(CountingSource());
  ASSERT_TRUE(TakesSound());
  // The output is still held here, so Shutdown itself has to stop it; the reset at the end then
  // destroys an output that is already closed.
  vxsdl::Shutdown();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  const std::size_t taken = taken_;
  // Long enough for about 2205 frames at the source's rate, so an output still pulling would show
  // in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(taken_, taken);
  output.reset();
}

// ALSA as SDL's only driver, on a card no machine has: what a machine
// without sound meets.
TEST_F(SdlAudioOutputTest, WithoutASoundDeviceTheBackEndSaysSoInOneLineAndPlaysOnTheClock) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  // Replaces the dummy driver from SetUp before the first output opens, which is when the missing
  // card is met.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99", 1);
  testing::internal::CaptureStderr();
  std::unique_ptr<vxwin::AudioOutput> first = vxwin::CurrentBackEnd().OpenAudioOutput(CountingSource());
  // The second output meets the same missing card, yet adds no line of its own: the newline count
  // below stays at 1 for both.
  std::unique_ptr<vxwin::AudioOutput> second = vxwin::CurrentBackEnd().OpenAudioOutput(CountingSource());
  const std::string said = testing::internal::GetCapturedStderr();
  // SetUp puts the driver back for a following test, but not this variable.
  unsetenv("AUDIODEV");
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("No sound device"), std::string::npos) << said;
  vxsdl::Shutdown();
}

}  // namespace
