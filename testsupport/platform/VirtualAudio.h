// A test fixture on virtual time: sound plays only as the test advances the
// clock, so positions and notifications come at exact moments.
#pragma once

#include <gtest/gtest.h>

#include "platform/audio/buffers/DirectSound.h"
#include "platform/base/Clock.h"

class VirtualAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    vxclock::UseVirtualTime(true);
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound_, nullptr), DS_OK);
  }
  void TearDown() override { sound_->Release(); }

  static void AdvanceMs(std::uint64_t ms) { vxclock::Advance(ms * 1000); }
  // The next mixed frame; the mixer consumes it like the device does.
  static std::pair<int, int> NextFrame() {
    std::int16_t frame[2];
    vxaudio::Mixer::Instance().Render(frame, 1);
    return {frame[0], frame[1]};
  }

  IDirectSound* sound_ = nullptr;
};
