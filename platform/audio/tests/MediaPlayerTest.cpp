/*
 * Drives a MediaPlayer on the virtual clock and checks its mode, position and length, and the
 * MM_MCINOTIFY message it posts when a sound ends. Each test gets a new player, a window whose
 * procedure records the notifications, and a one-second wave file. Tests move time with AdvanceMs
 * and then call PumpFor, because the notification is posted from another thread and reaches the
 * record only when this thread dispatches messages. The clock must turn virtual before the player
 * is made.
 */
#include "platform/audio/players/MediaPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowClasses.h"
#include "platform/windows/window/WindowStyles.h"
#include "platform/windows/window/WindowTree.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

// One entry for each notification: wParam is the result code, lParam the device ID. SetUp empties
// it, since it outlives a single test.
std::vector<std::pair<WPARAM, LPARAM>> g_notifications;

LRESULT RecordNotify(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_MCINOTIFY) g_notifications.emplace_back(wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxclock::UseVirtualTime(true);
    g_notifications.clear();
    // A static initialiser runs once per process, so later tests reuse the class instead of
    // registering the same name again, which would fail.
    static const ATOM registered = [] {
      WNDCLASSW wc;
      wc.lpfnWndProc = RecordNotify;
      wc.lpszClassName = u"MediaPlayerTestWindow";
      return RegisterClassW(&wc);
    }();
    ASSERT_NE(registered, 0);
    window_ = CreateWindowExW(0, u"MediaPlayerTestWindow", u"", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // 22050 frames at 22050 Hz last exactly 1000 ms, the length the tests count on.
    second_ = Write("Music1.wav", wavesamples::ConstantWave(22050, 2, 22050, 500));
    player_ = std::make_unique<MediaPlayer>();
    player_->SetNotifyWindow(window_);
  }
  void TearDown() override {
    // Closing comes first, while the window that receives notifications and the folder with the
    // open file still exist. Members are destroyed in reverse order, so folder_ goes before
    // player_.
    player_->Close();
    DestroyWindow(window_);
  }

  std::string Write(const std::string& name, const std::vector<BYTE>& bytes) {
    std::FILE* file = std::fopen(folder_.Path(name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return folder_.Path(name);
  }

  // The virtual clock counts microseconds.
  static void AdvanceMs(std::uint64_t ms) { vxclock::Advance(ms * 1000); }
  // The end is posted from a watching thread: pump a bounded while.
  static std::size_t PumpFor(std::size_t count) {
    for (int tries = 0; tries < 3000; ++tries) {
      MSG msg;
      while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      // Even when enough messages are there, at least 21 rounds of a millisecond pass. This gives
      // an unwanted or second notification time to show up, and makes PumpFor(0) a useful check
      // that nothing came.
      if (g_notifications.size() >= count && tries > 20) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return g_notifications.size();
  }

  // Made after the clock turns virtual, so that sound plays on it.
  std::unique_ptr<MediaPlayer> player_;
  HWND window_ = 0;
  TTempFolder folder_{"media-player"};
  std::string second_;
};

TEST_F(MediaPlayerTest, PlaysPausesAndReportsItsEndOnce) {
  ASSERT_TRUE(player_->Open(second_));
  EXPECT_EQ(player_->Mode(), mpStopped);
  EXPECT_EQ(player_->Length(), 1000u);
  ASSERT_TRUE(player_->Play());
  AdvanceMs(400);
  EXPECT_EQ(player_->Position(), 400u);
  EXPECT_EQ(player_->Mode(), mpPlaying);
  player_->Pause();
  EXPECT_EQ(player_->Mode(), mpPaused);
  // Time passing during a pause must not move the position.
  AdvanceMs(300);
  EXPECT_EQ(player_->Position(), 400u);
  ASSERT_TRUE(player_->Play());
  // 400 ms before the pause and 599 after it make 999, one short of the end, so nothing may be
  // reported yet. The next millisecond ends the sound.
  AdvanceMs(599);
  EXPECT_EQ(PumpFor(0), 0u);
  AdvanceMs(1);
  ASSERT_EQ(PumpFor(1), 1u);
  EXPECT_EQ(g_notifications[0], std::make_pair(MCI_NOTIFY_SUCCESSFUL, LPARAM(player_->DeviceID())));
  EXPECT_EQ(player_->Mode(), mpStopped);
  EXPECT_EQ(player_->Position(), player_->Length());
}

TEST_F(MediaPlayerTest, PlayingAtTheEndStartsAgainAndStopOrSeekReportNothing) {
  ASSERT_TRUE(player_->Open(second_));
  // A seek past the end is held to the length, 1000 ms. Play then starts from 0, which is why 200
  // ms later the position is 200.
  player_->Seek(5000);
  EXPECT_EQ(player_->Position(), 1000u);
  ASSERT_TRUE(player_->Play());
  AdvanceMs(200);
  EXPECT_EQ(player_->Position(), 200u);
  player_->Stop();
  EXPECT_EQ(player_->Mode(), mpStopped);
  player_->Seek(900);
  ASSERT_TRUE(player_->Play());
  AdvanceMs(50);
  player_->Seek(0);
  EXPECT_EQ(player_->Position(), 0u);
  // Twice the length of the sound: had it gone on playing after the seek, it would have reached
  // its end and reported it.
  AdvanceMs(2000);
  EXPECT_EQ(PumpFor(0), 0u);
}

TEST_F(MediaPlayerTest, BadFilesLeaveItNotReady) {
  auto cut = wavesamples::ConstantWave(100, 1, 8000, 1);
  // The header now promises three bytes more than the file holds.
  cut.resize(cut.size() - 3);
  for (const std::string& file :
       {Write("cut.wav", cut), Write("junk.wav", std::vector<BYTE>(99, 7)), folder_.Path("missing.wav")}) {
    EXPECT_FALSE(player_->Open(file)) << file;
    EXPECT_EQ(player_->Mode(), mpNotReady);
    EXPECT_FALSE(player_->Play());
    EXPECT_EQ(player_->Length(), 0u);
  }
  // The same player must still open a good file after three failed ones.
  ASSERT_TRUE(player_->Open(second_));
  player_->Close();
  EXPECT_EQ(player_->Mode(), mpNotReady);
}

}  // namespace
