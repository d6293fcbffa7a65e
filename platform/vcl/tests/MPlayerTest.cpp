// The media player component on virtual time: opening, the end of a piece
// reported through OnNotify, and the errors of a player with nothing open.
#include "platform/vcl/media/MPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/windows/WinUser.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

class MPlayerTest : public ::testing::Test {
 protected:
  // Virtual time starts before the player is made, and TearDown destroys the player before real
  // time returns, so a player never sees the clock change kind.
  void SetUp() override {
    vxclock::UseVirtualTime(true);
    const std::vector<BYTE> bytes = wavesamples::ConstantWave(22050, 2, 22050, 500);
    std::FILE* file = std::fopen(folder.Path("Music1.wav").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    player = std::make_unique<TMediaPlayer>(nullptr);
    player->OnNotify = [this](TPersistent*) { ++notifications; };
  }
  void TearDown() override {
    player.reset();
    vxclock::UseVirtualTime(false);
  }
  // The end is posted from a watching thread: pump a bounded while.
  void PumpUntilNotified() {
    // Stops at the first notification or after 3000 tries of at least a millisecond each, so a
    // lost one fails the test instead of hanging it. The sleep is in real time, since the watching
    // thread needs it to run.
    for (int tries = 0; tries < 3000 && notifications == 0; ++tries) {
      MSG msg;
      while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  TTempFolder folder{"media-player"};
  std::unique_ptr<TMediaPlayer> player;
  int notifications = 0;
};

TEST_F(MPlayerTest, EndOfAPieceNotifiesAtItsLength) {
  // SetUp wrote "Music1.wav"; the backslash and the capitals here check that a Windows spelling of
  // the path still finds it.
  player->SetFileName(folder.Path() + "\\MUSIC1.WAV");
  player->Open();
  EXPECT_NE(player->DeviceID(), 0u);
  EXPECT_EQ(player->Length(), 1000);
  player->Play();
  EXPECT_EQ(player->Mode(), mpPlaying);
  // A million clock units bring a piece of length 1000 to its end.
  vxclock::Advance(1000 * 1000);
  PumpUntilNotified();
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(player->Position(), player->Length());
}

TEST_F(MPlayerTest, NothingOpenRaisesAndAnswersZero) {
  player->SetFileName(folder.Path("Missing.wav"));
  EXPECT_THROW(player->Open(), EMCIDeviceError);
  // After the failed Open, Play raises too, while the plain queries below answer without raising.
  EXPECT_THROW(player->Play(), EMCIDeviceError);
  EXPECT_EQ(player->Mode(), mpNotReady);
  EXPECT_EQ(player->DeviceID(), 0u);
  EXPECT_EQ(player->Length(), 0);
}

}  // namespace
