/*
 * Checks PlaySoundA and PlaySoundMemory on virtual audio: asynchronous, looping and synchronous
 * play, one sound replacing another, and refusal of bad input. Each test sound has a constant
 * sample value, so the left sample from NextFrame tells which sound is in the mix, and 0 means
 * silence. Synchronous calls block until the clock moves or another call stops them, so they run
 * on a second thread while the test thread moves the time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/audio/players/PlaySound.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/VirtualAudio.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

using wavesamples::ConstantWave;

class PlaySoundTest : public VirtualAudio {
 protected:
  void TearDown() override {
    // A null sound stops whatever the test left playing before the base class takes the audio
    // down.
    PlaySoundA(nullptr, 0, SND_SYNC);
    VirtualAudio::TearDown();
  }

  // Waits (a bounded while) until the mix holds a sound: another thread
  // may be starting it.
  static int WaitForSound() {
    // At least five seconds in all when nothing ever sounds; the result is then 0, which no caller
    // expects.
    for (int tries = 0; tries < 5000; ++tries) {
      const int left = NextFrame().first;
      if (left != 0) return left;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  }

  // 4410 frames at 44100 Hz last 100 ms, so AdvanceMs(100) reaches the end.
  const std::vector<BYTE> tenth_ = ConstantWave(4410, 1, 44100, 2000);
};

TEST_F(PlaySoundTest, AsyncPlaysOnceFromMemoryUntilItsEnd) {
  ASSERT_TRUE(PlaySoundMemory(tenth_.data(), tenth_.size(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_EQ(NextFrame().first, 2000);
  AdvanceMs(100);
  EXPECT_EQ(NextFrame().first, 0);
}

TEST_F(PlaySoundTest, LoopsUntilANullSoundStopsIt) {
  ASSERT_TRUE(PlaySoundMemory(tenth_.data(), tenth_.size(), SND_ASYNC | SND_LOOP));
  // Ten times the length of the sound, so it is heard again only because it loops.
  AdvanceMs(1000);
  EXPECT_EQ(NextFrame().first, 2000);
  EXPECT_TRUE(PlaySoundA(nullptr, 0, SND_PURGE));
  EXPECT_EQ(NextFrame().first, 0);
}

TEST_F(PlaySoundTest, ANewSoundReplacesTheOldOneUnlessNoStop) {
  const auto other = ConstantWave(4410, 1, 44100, 700);
  ASSERT_TRUE(PlaySoundMemory(tenth_.data(), tenth_.size(), SND_ASYNC));
  // With SND_NOSTOP the call fails while a sound plays, and the old sound goes on.
  EXPECT_FALSE(PlaySoundMemory(other.data(), other.size(), SND_ASYNC | SND_NOSTOP));
  EXPECT_EQ(NextFrame().first, 2000);
  ASSERT_TRUE(PlaySoundMemory(other.data(), other.size(), SND_ASYNC));
  EXPECT_EQ(NextFrame().first, 700);
}

TEST_F(PlaySoundTest, SyncReturnsWhenTheSoundEnds) {
  // Written by the player thread and read by this one, hence atomic.
  std::atomic<bool> returned{false};
  std::thread player([&] {
    PlaySoundMemory(tenth_.data(), tenth_.size(), SND_SYNC);
    returned = true;
  });
  // The sound must be in the mix before the clock moves. Otherwise the 100 ms could pass before it
  // starts, and the join below would wait for an end that never comes.
  ASSERT_EQ(WaitForSound(), 2000);
  EXPECT_FALSE(returned);
  AdvanceMs(100);
  player.join();
  EXPECT_TRUE(returned);
}

TEST_F(PlaySoundTest, SyncReturnsWhenAnotherCallStopsIt) {
  std::thread player([&] { PlaySoundMemory(tenth_.data(), tenth_.size(), SND_SYNC); });
  ASSERT_EQ(WaitForSound(), 2000);
  // No time has been advanced, so only this call can end the blocked one and let the join return.
  PlaySoundA(nullptr, 0, SND_SYNC);
  player.join();
  EXPECT_EQ(NextFrame().first, 0);
}

TEST_F(PlaySoundTest, PlaysFilesAndFailsCleanlyOnBadOnes) {
  const TTempFolder folder("play-sound");
  auto write = [&](const std::string& name, const std::vector<BYTE>& bytes) {
    std::FILE* file = std::fopen(folder.Path(name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return folder.Path(name);
  };
  const std::string good = write("Mark.wav", tenth_);
  // Ten bytes shorter than its header says, so the file must be refused.
  const std::string truncated = write("cut.wav", std::vector<BYTE>(tenth_.begin(), tenth_.end() - 10));
  const std::string garbage = write("junk.wav", std::vector<BYTE>(200, 0xA5));
  ASSERT_TRUE(PlaySoundA(good.c_str(), 0, SND_FILENAME | SND_ASYNC));
  EXPECT_EQ(NextFrame().first, 2000);
  EXPECT_FALSE(PlaySoundA(truncated.c_str(), 0, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
  EXPECT_EQ(NextFrame().first, 0) << "a failed call still stops the sound before it";
  EXPECT_FALSE(PlaySoundA(garbage.c_str(), 0, SND_FILENAME | SND_ASYNC));
  EXPECT_FALSE(PlaySoundA(folder.Path("none.wav").c_str(), 0, SND_FILENAME | SND_ASYNC));
  // PlaySoundA has no parameter for the length of a memory image; PlaySoundMemory takes one.
  EXPECT_FALSE(PlaySoundA(good.c_str(), 0, SND_MEMORY | SND_ASYNC)) << "memory needs its size";
  // A single missing byte is enough for an image in memory to be refused.
  EXPECT_FALSE(PlaySoundMemory(tenth_.data(), tenth_.size() - 1, SND_ASYNC));
}

}  // namespace
