/*
 * Tests of the wave player with both ways of finding a sound's end: the event watch through the
 * exported functions, the timer poll on TWavePlayer directly. Sounds and timers run on a virtual
 * clock that the tests advance, while the test windows record each end notification with the
 * virtual time of its arrival. Event notifications are sent by waiting threads in real time, so
 * the test thread has to pump messages before it looks at the list. A test plays, advances, pumps
 * and compares.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/audio/buffers/Mixer.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowClasses.h"
#include "platform/windows/window/WindowTree.h"
#include "support/wave/KRWave.h"
#include "support/wave/WavePlayer.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

// One end notification as the window saw it. The header's fields are copied because the player
// keeps one header per slot and overwrites it at the slot's next end. `at` is virtual time in
// microseconds.
struct Notice {
  HWND window;
  WPARAM code;
  HWND headerWindow;
  UINT headerCode;
  std::uint64_t at;
  bool operator==(const Notice&) const = default;
};

// Filled only by the window procedure. A message sent from another thread runs on the window's own
// thread when that one pumps, so the list needs no lock.
std::vector<Notice> g_notices;

LRESULT RecordNotice(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NOTIFY) return DefWindowProcW(hwnd, message, wParam, lParam);
  const auto* header = reinterpret_cast<const WaveNotifyHeader*>(lParam);
  g_notices.push_back({hwnd, wParam, header->hwndFrom, header->code, vxclock::Now()});
  return 0;
}

HWND MakeWindow() {
  // A static, so that the class is registered once per process; registering the same name again
  // would fail.
  static const ATOM registered = [] {
    WNDCLASSW wc;
    wc.lpfnWndProc = RecordNotice;
    wc.lpszClassName = u"KRWaveTestWindow";
    return RegisterClassW(&wc);
  }();
  EXPECT_NE(registered, 0);
  return CreateWindowExW(0, u"KRWaveTestWindow", u"", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
}

// `ms` milliseconds of 44.1 kHz mono 16-bit samples.
std::vector<BYTE> Wave(int ms) {
  // 44.1 samples make a millisecond, so 100 ms gives 100 * 441 / 10 = 4410 samples; a fraction is
  // dropped, and 1 ms gives 44. Each sample is 1000, the value NextSample looks for.
  return wavesamples::ConstantWave(std::size_t(ms) * 441 / 10, 1, 44100, 1000);
}

class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxclock::UseVirtualTime(true);
    g_notices.clear();
    first_ = MakeWindow();
    second_ = MakeWindow();
    ASSERT_NE(first_, 0u);
    ASSERT_NE(second_, 0u);
    start_ = vxclock::Now();
  }

  void TearDown() override {
    // Lets late notifications arrive while their windows still exist.
    Settle();
    DestroyWindow(first_);
    DestroyWindow(second_);
    for (HGLOBAL block : blocks_) GlobalFree(block);
  }

  HGLOBAL Block(int ms) { return Keep(wavesamples::BlockOf(Wave(ms))); }
  // Takes the block over; TearDown frees it, so a test must not free it as well.
  HGLOBAL Keep(HGLOBAL block) {
    blocks_.push_back(block);
    return block;
  }

  // In steps of a millisecond, so that sound and poll timers take turns as
  // they would in real time.
  static void AdvanceMs(std::uint64_t ms) {
    // The clock counts microseconds: 1000 is one millisecond.
    for (std::uint64_t i = 0; i < ms; ++i) vxclock::Advance(1000);
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Pumps (a bounded while) until `count` notices have come; the waiting
  // threads send them through this thread's message loop.
  static bool WaitForNotices(std::size_t count) {
    // Waits up to about five seconds of real time. The virtual clock stands still meanwhile, so a
    // slow thread does not change the recorded time.
    for (int tries = 0; tries < 5000 && g_notices.size() < count; ++tries) {
      Pump();
      if (g_notices.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return g_notices.size() >= count;
  }
  // Pumps a little longer, so that a notice that should not come would.
  static void Settle() {
    for (int i = 0; i < 30; ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // What a correct end looks like: message and header name the same window and code, and 100 ms
  // becomes start_ + 100000.
  Notice NoticeTo(HWND window, UINT code, std::uint64_t afterMs) const {
    return {window, code, window, code, start_ + afterMs * 1000};
  }

  // Renders one stereo frame of the mix and returns its first channel: 1000 while one test sound
  // plays, 0 for silence.
  static int NextSample() {
    std::int16_t frame[2];
    vxaudio::Mixer::Instance().Render(frame, 1);
    return frame[0];
  }

  HWND first_ = 0;
  HWND second_ = 0;
  std::uint64_t start_ = 0;
  std::vector<HGLOBAL> blocks_;
};

class KRWaveTest : public WaveTest {
 protected:
  void SetUp() override {
    WaveTest::SetUp();
    ASSERT_EQ(KRInitialize(first_), 1);
  }
  void TearDown() override {
    // The player goes first, so that its sounds are stopped before the base class destroys the
    // windows.
    UnInitialize();
    WaveTest::TearDown();
  }

  std::string WriteFile(const std::vector<BYTE>& image) {
    const std::string path = folder_.Path("Music" + std::to_string(++files_) + ".wav");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(image.data(), 1, image.size(), file);
    std::fclose(file);
    return path;
  }

  TTempFolder folder_{"wave-player"};
  int files_ = 0;
};

TEST_F(KRWaveTest, ASoundsEndIsSentOnceAtItsEndToItsWindow) {
  EXPECT_EQ(KRPlaySound(Block(100), first_), 1);
  // One millisecond short of the end; settling gives a notification that is too early the chance
  // to show up.
  AdvanceMs(99);
  Settle();
  EXPECT_TRUE(g_notices.empty());
  AdvanceMs(1);
  ASSERT_TRUE(WaitForNotices(1));
  Settle();
  EXPECT_EQ(g_notices, (std::vector<Notice>{NoticeTo(first_, WAVE_NOTIFY_SOUND, 100)}));
  AdvanceMs(500);
  Settle();
  EXPECT_EQ(g_notices.size(), 1u);
}

TEST_F(KRWaveTest, ABlockIsCopiedSoTheCallerMayFreeItAtOnce) {
  // Not made with Block(), because the test frees it itself and TearDown would free it a second
  // time.
  HGLOBAL block = wavesamples::BlockOf(Wave(50));
  EXPECT_EQ(KRPlaySound(block, first_), 1);
  GlobalFree(block);
  EXPECT_EQ(NextSample(), 1000);
  AdvanceMs(50);
  ASSERT_TRUE(WaitForNotices(1));
}

TEST_F(KRWaveTest, AReplacedSoundIsNotReportedAndTheNewOneEndsAtItsWindow) {
  EXPECT_EQ(KRPlaySound(Block(100), first_), 1);
  AdvanceMs(30);
  EXPECT_EQ(KRPlaySound(Block(100), second_), 1);
  AdvanceMs(100);
  ASSERT_TRUE(WaitForNotices(1));
  Settle();
  // The second sound starts at 30 ms and lasts 100, so its end comes at 130. The first one's
  // events were closed when it was stopped, which ends its watch without a notification.
  EXPECT_EQ(g_notices, (std::vector<Notice>{NoticeTo(second_, WAVE_NOTIFY_SOUND, 130)}));
}

TEST_F(KRWaveTest, NoBlockStopsTheSoundAndPlaysNothing) {
  EXPECT_EQ(KRPlaySound(Block(100), first_), 1);
  // The slot is stopped before the block is looked at, so 0 silences it and still returns 0.
  EXPECT_EQ(KRPlaySound(0, first_), 0);
  EXPECT_EQ(NextSample(), 0);
  AdvanceMs(200);
  Settle();
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(KRWaveTest, PauseKeepsThePlaceAndTheEndComesOnceAfterResuming) {
  EXPECT_EQ(KRPlaySound(Block(100), first_), 1);
  AdvanceMs(40);
  KRPause(0, 1);
  AdvanceMs(500);
  Settle();
  EXPECT_TRUE(g_notices.empty());
  KRPause(0, 0);
  AdvanceMs(59);
  Settle();
  EXPECT_TRUE(g_notices.empty());
  AdvanceMs(1);
  ASSERT_TRUE(WaitForNotices(1));
  Settle();
  // 40 ms played, 500 paused and the remaining 60 played make 600.
  EXPECT_EQ(g_notices, (std::vector<Notice>{NoticeTo(first_, WAVE_NOTIFY_SOUND, 600)}));
}

TEST_F(KRWaveTest, PauseAndResumeAtOnceDoNotEndTheSound) {
  EXPECT_EQ(KRPlaySound(Block(100), first_), 1);
  // Each pause signals the stop event, but the buffer may be playing again by the time the watch
  // looks. The watch must then go on waiting instead of reporting an end.
  for (int i = 0; i < 20; ++i) {
    KRPause(0, 1);
    KRPause(0, 0);
  }
  Settle();
  AdvanceMs(99);
  Settle();
  EXPECT_TRUE(g_notices.empty());
  AdvanceMs(1);
  ASSERT_TRUE(WaitForNotices(1));
}

TEST_F(KRWaveTest, PauseOnAnIdleSlotDoesNothing) {
  KRPause(0, 0);
  KRPause(1, 1);
  EXPECT_EQ(KRPlaySound(Block(10), first_), 1);
  AdvanceMs(10);
  ASSERT_TRUE(WaitForNotices(1));
  // The ended sound has released its buffer and left the slot idle, so resuming must not bring it
  // back.
  KRPause(0, 1);
  KRPause(0, 0);
  EXPECT_EQ(NextSample(), 0);
  AdvanceMs(100);
  Settle();
  EXPECT_EQ(g_notices.size(), 1u);
}

TEST_F(KRWaveTest, FilesPlayInTheirOwnSlot) {
  const std::string file = WriteFile(Wave(200));
  EXPECT_EQ(KRPlayFile(file.c_str(), 0, second_), 1);
  EXPECT_EQ(KRPlaySound(Block(100), first_), 1);
  // Both slots run at once: the sound ends at 100 ms and the file plays on to 200, each reporting
  // to its own window.
  AdvanceMs(100);
  ASSERT_TRUE(WaitForNotices(1));
  AdvanceMs(100);
  ASSERT_TRUE(WaitForNotices(2));
  Settle();
  EXPECT_EQ(g_notices, (std::vector<Notice>{NoticeTo(first_, WAVE_NOTIFY_SOUND, 100),
                                            NoticeTo(second_, WAVE_NOTIFY_FILE, 200)}));
}

TEST_F(KRWaveTest, ALoopingFileEndsOnlyAfterPauseAndResume) {
  const std::string file = WriteFile(Wave(100));
  EXPECT_EQ(KRPlayFile(file.c_str(), 1, first_), 1);
  AdvanceMs(1030);
  Settle();
  EXPECT_TRUE(g_notices.empty());
  KRPause(1, 1);
  KRPause(1, 0);
  // 1030 ms are ten rounds and 30 ms of the eleventh. Resuming plays on without looping, so the
  // remaining 70 ms bring the end at 1100.
  AdvanceMs(70);
  ASSERT_TRUE(WaitForNotices(1));
  EXPECT_EQ(g_notices[0], NoticeTo(first_, WAVE_NOTIFY_FILE, 1100));
}

TEST_F(KRWaveTest, OnlyTheDataChunkPlays) {
  auto image = Wave(50);
  // A whole LIST chunk after the samples: its id, its size 4, then four bytes of content.
  const std::vector<BYTE> trailer = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
  image.insert(image.end(), trailer.begin(), trailer.end());
  // The RIFF size at offset 4 counts everything after the first eight bytes and has to include the
  // added chunk.
  le::Put32(&image[4], DWORD(image.size() - 8));
  EXPECT_EQ(KRPlaySound(Keep(wavesamples::BlockOf(image)), first_), 1);
  AdvanceMs(50);
  ASSERT_TRUE(WaitForNotices(1));
  EXPECT_EQ(g_notices[0].at, start_ + 50000);
}

TEST_F(KRWaveTest, DamagedSoundsPlayNothingAndSaySo) {
  auto cut = Wave(50);
  // One 16-bit mono sample is cut off, so the data chunk announces more than the image holds.
  cut.resize(cut.size() - 2);
  auto zeroAlign = Wave(50);
  // Offset 32 holds the block align when the format chunk comes first in the file.
  le::Put16(&zeroAlign[32], 0);
  const std::vector<BYTE> garbage(300, 0xC3);
  for (const std::vector<BYTE>* image :
       std::initializer_list<const std::vector<BYTE>*>{&cut, &zeroAlign, &garbage}) {
    EXPECT_EQ(KRPlaySound(Keep(wavesamples::BlockOf(*image)), first_), 0);
    EXPECT_EQ(NextSample(), 0);
  }
  EXPECT_EQ(KRPlaySound(0x7FFFFF, first_), 0) << "no such block";
  EXPECT_EQ(KRPlayFile(folder_.Path("missing.wav").c_str(), 0, first_), 0);
  EXPECT_EQ(KRPlayFile(WriteFile(cut).c_str(), 0, first_), 0);
  EXPECT_EQ(KRPlayFile(nullptr, 0, first_), 0);
}

TEST_F(KRWaveTest, InitialisesOnceAndPlaysNothingAfterUnInitialize) {
  // The player already exists, so the call returns 1 without opening a device, and the other
  // window is not used.
  EXPECT_EQ(KRInitialize(second_), 1);
  EXPECT_EQ(KRPlaySound(Block(100), first_), 1);
  UnInitialize();
  EXPECT_EQ(NextSample(), 0);
  EXPECT_EQ(KRPlaySound(Block(100), first_), 0);
  KRPause(0, 1);
  // This must come after UnInitialize: while a player exists, even a call without a window returns
  // 1.
  EXPECT_EQ(KRInitialize(0), 0) << "no window for the device";
  EXPECT_EQ(KRInitialize(first_), 1);
  AdvanceMs(200);
  Settle();
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(KRWaveTest, ThousandRapidCallsWhileSoundsEnd) {
  const std::string file = WriteFile(Wave(3));
  HGLOBAL sounds[3] = {Block(1), Block(2), Block(5)};
  int plays = 0;
  for (int i = 0; i < 1000; ++i) {
    const HWND window = (i & 1) ? first_ : second_;
    switch (i % 7) {
      case 0:
      case 1:
      case 2:
        plays += KRPlaySound(sounds[i % 3], window);
        break;
      case 3:
        plays += KRPlayFile(file.c_str(), i % 2, window);
        break;
      case 4:
        // The slot follows i % 3, and pause or resume alternates with each round of seven: i = 4
        // resumes the file slot, i = 11 pauses it, i = 39 pauses the sound slot.
        KRPause(i % 3 == 0 ? 0 : 1, (i / 7) % 2);
        break;
      case 5:
        KRPlaySound(0, window);
        break;
      case 6:
        Pump();
        break;
    }
    // Time moves only on every third call, so sounds of 1 to 5 ms end in the midst of the other
    // calls.
    if (i % 3 == 0) AdvanceMs(1);
  }
  AdvanceMs(1000);
  // A file left paused or looping would not end by itself; resuming plays it once to its end.
  KRPause(1, 0);
  AdvanceMs(1000);
  Settle();
  UnInitialize();
  Settle();
  // A sound that was started is reported at most once, and a replaced or stopped one not at all,
  // so the plays are an upper limit.
  EXPECT_LE(int(g_notices.size()), plays);
  for (const Notice& notice : g_notices) {
    EXPECT_TRUE(notice.window == first_ || notice.window == second_);
    EXPECT_TRUE(notice.code == WAVE_NOTIFY_SOUND || notice.code == WAVE_NOTIFY_FILE);
  }
}

// Timer mode, as on Windows NT 4 and older: a 250 ms poll posts the end.
class TimerWatchTest : public WaveTest {
 protected:
  void SetUp() override {
    WaveTest::SetUp();
    IDirectSound* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    // Built directly, because KRInitialize chooses the watch by the Windows version. The player
    // takes over the reference to `sound`, so the test does not release it.
    player_ = std::make_unique<TWavePlayer>(sound, EndWatch::kTimer);
  }
  void TearDown() override {
    // In timer mode the destructor sends a notification for a sound still being polled, so the
    // windows must still exist here.
    player_.reset();
    WaveTest::TearDown();
  }
  std::unique_ptr<TWavePlayer> player_;
};

TEST_F(TimerWatchTest, ASoundShorterThanThePollIsReportedAtTheNextPoll) {
  ASSERT_TRUE(player_->PlaySound(Block(100), first_));
  // The sound ends at 100 ms, but the first poll comes at 250, so nothing is known at 249.
  AdvanceMs(249);
  Pump();
  EXPECT_TRUE(g_notices.empty());
  AdvanceMs(1);
  Pump();
  EXPECT_EQ(g_notices, (std::vector<Notice>{NoticeTo(first_, WAVE_NOTIFY_SOUND, 250)}));
  AdvanceMs(1000);
  Pump();
  EXPECT_EQ(g_notices.size(), 1u);
}

TEST_F(TimerWatchTest, AnInterruptedSoundIsReportedToTheWindowThatStartedIt) {
  ASSERT_TRUE(player_->PlaySound(Block(1000), first_));
  AdvanceMs(100);
  ASSERT_TRUE(player_->PlaySound(Block(1000), second_));
  // Stopping a polled sound sends its notification from within PlaySound, so it is in the list
  // without pumping. It goes to the first window, although the call names the second.
  EXPECT_EQ(g_notices, (std::vector<Notice>{NoticeTo(first_, WAVE_NOTIFY_SOUND, 100)}));
  // Returns false because nothing new plays, yet the sound it stops is still reported.
  EXPECT_FALSE(player_->PlaySound(0, second_));
  EXPECT_EQ(g_notices.back(), NoticeTo(second_, WAVE_NOTIFY_SOUND, 100));
  AdvanceMs(2000);
  Pump();
  EXPECT_EQ(g_notices.size(), 2u);
}

TEST_F(TimerWatchTest, APausedSoundIsNotReported) {
  ASSERT_TRUE(player_->PlayFile(nullptr, false, first_) == false);
  ASSERT_TRUE(player_->PlaySound(Block(300), first_));
  AdvanceMs(100);
  player_->Pause(0, true);
  AdvanceMs(1000);
  Pump();
  EXPECT_TRUE(g_notices.empty());
  player_->Pause(0, false);
  // Resumed at 1100 ms with 200 left, the sound ends at 1300. The poll at 1250 still sees it play,
  // and the next one at 1500 reports it; this stops at 1499.
  AdvanceMs(399);
  Pump();
  EXPECT_TRUE(g_notices.empty()) << "the poll at 1250 ms still saw it play";
  AdvanceMs(1);
  Pump();
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(g_notices[0], NoticeTo(first_, WAVE_NOTIFY_SOUND, 1500));
}

TEST_F(TimerWatchTest, RapidCallsWhilePollsRun) {
  HGLOBAL sounds[2] = {Block(1), Block(300)};
  for (int i = 0; i < 1000; ++i) {
    player_->PlaySound(sounds[i % 2], (i & 2) ? first_ : second_);
    // Every fifth call pauses or resumes in turn: i = 5 pauses, i = 10 resumes. The next PlaySound
    // clears the pause.
    if (i % 5 == 0) player_->Pause(0, (i / 5) % 2 == 1);
    AdvanceMs(7);
    if (i % 10 == 0) Pump();
  }
  // The last sound is still in its slot, and the destructor sends its end, so the list is checked
  // only afterwards.
  player_.reset();
  Pump();
  for (const Notice& notice : g_notices) EXPECT_TRUE(notice.window == first_ || notice.window == second_);
}

}  // namespace
