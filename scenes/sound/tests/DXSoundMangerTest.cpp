/*
 * Checks which events a sound manager raises, with which owner and tag, and how many buffers the
 * shared DirectSound object holds afterwards. The fixture makes that object for each test, records
 * the manager's three callbacks in one list and drives a virtual clock. Sounds are noticed as
 * ended only when something polls, so the tests advance the clock and then call Poll or
 * DAPlaySound.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "scenes/sound/DXSoundManger.h"
#include "scenes/sound/SceneSound.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

using Event = std::tuple<std::string, TAnimateObj*, std::int32_t>;

// Scene objects are only compared, never entered.
int g_objects[2];
TAnimateObj* const kFirst = reinterpret_cast<TAnimateObj*>(&g_objects[0]);
TAnimateObj* const kSecond = reinterpret_cast<TAnimateObj*>(&g_objects[1]);

class SceneSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxclock::UseVirtualTime(true);
    // A window handle other than 0 is needed here; the last test shows that 0 makes no object.
    ASSERT_EQ(DAWaveInitialize(1), -1);
    manager_.OnSoundEnd = [this](TAnimateObj* o, std::int32_t t) { events_.emplace_back("end", o, t); };
    manager_.OnSoundStart = [this](TAnimateObj* o, std::int32_t t) { events_.emplace_back("start", o, t); };
    manager_.OnSoundStop = [this](TAnimateObj* o, std::int32_t t) { events_.emplace_back("stop", o, t); };
  }
  void TearDown() override {
    // The manager_ member is destroyed after TearDown, so its destructor runs with no DirectSound
    // object left.
    DAWaveUnInitialize();
    for (HGLOBAL block : blocks_) GlobalFree(block);
  }

  // A wave block of `ms` milliseconds of 44.1 kHz mono.
  HGLOBAL Wave(int ms) {
    // 44.1 frames a millisecond in whole numbers: 10 ms gives 441 frames, 100 ms gives 4410.
    blocks_.push_back(
        wavesamples::BlockOf(wavesamples::ConstantWave(std::size_t(ms) * 441 / 10, 1, 44100, 1000)));
    return blocks_.back();
  }

  static std::size_t BufferCount() { return SceneSound()->Buffers.size(); }
  static void AdvanceMs(std::uint64_t ms) { vxclock::Advance(ms * 1000); }

  TDXSoundManger manager_;
  std::vector<Event> events_;
  std::vector<HGLOBAL> blocks_;
};

TEST_F(SceneSoundTest, ASoundEndsOnceAtThePollAfterItsEnd) {
  manager_.Play(Wave(100), kFirst, false, 7);
  EXPECT_EQ(events_, (std::vector<Event>{{"start", kFirst, 7}}));
  // At 99 of 100 ms the sound still plays; one more millisecond reaches its end exactly. The
  // doubled Poll after that shows that the end is reported once.
  AdvanceMs(99);
  manager_.Poll();
  EXPECT_EQ(events_.size(), 1u);
  AdvanceMs(1);
  manager_.Poll();
  manager_.Poll();
  EXPECT_EQ(events_, (std::vector<Event>{{"start", kFirst, 7}, {"end", kFirst, 7}}));
  EXPECT_EQ(BufferCount(), 0u);
}

TEST_F(SceneSoundTest, ASecondSoundOfTheSameOwnerEndsTheFirstWithItsOwnTag) {
  manager_.Play(Wave(100), kFirst, false, 1);
  manager_.Play(Wave(100), kSecond, false, 5);
  manager_.Play(Wave(100), kFirst, false, 2);
  // The end of the replaced sound carries its own tag 1 and comes before the start with tag 2. The
  // other owner's sound is untouched, hence two buffers.
  EXPECT_EQ(events_,
            (std::vector<Event>{
                {"start", kFirst, 1}, {"start", kSecond, 5}, {"end", kFirst, 1}, {"start", kFirst, 2}}));
  EXPECT_EQ(BufferCount(), 2u);
}

TEST_F(SceneSoundTest, LoopingSoundsOutliveEndLooseButNotStopAll) {
  manager_.Play(Wave(10), kFirst, true, 3);
  manager_.Play(Wave(500), kSecond, false, 4);
  // A second covers the 10 ms loop a hundred times and the 500 ms sound twice, yet only the sound
  // that does not loop ends.
  AdvanceMs(1000);
  events_.clear();
  manager_.Poll();
  EXPECT_EQ(events_, (std::vector<Event>{{"end", kSecond, 4}}));
  manager_.Play(Wave(500), kSecond, false, 6);
  events_.clear();
  manager_.EndLoose();
  EXPECT_EQ(events_, (std::vector<Event>{{"end", kSecond, 6}}));
  EXPECT_EQ(BufferCount(), 1u);
  events_.clear();
  manager_.StopAll();
  // A stop reports tag 0, not the 3 the sound was played with, whereas an end keeps the sound's
  // tag.
  EXPECT_EQ(events_, (std::vector<Event>{{"stop", kFirst, 0}}));
  EXPECT_EQ(BufferCount(), 0u);
}

TEST_F(SceneSoundTest, StopsByOwnerAndByLooping) {
  manager_.Play(Wave(100), kFirst, true, 1);
  manager_.Play(Wave(100), kSecond, false, 2);
  manager_.Play(Wave(100), nullptr, false, 3);
  events_.clear();
  // Two of the three sounds do not loop, and both lose their buffers, but only the one with an
  // owner raises an event.
  manager_.StopLoose();
  EXPECT_EQ(events_, (std::vector<Event>{{"stop", kSecond, 0}})) << "ownerless sounds stop silently";
  EXPECT_EQ(BufferCount(), 1u);
  manager_.StopOwner(kFirst);
  EXPECT_EQ(events_.back(), Event("stop", kFirst, 0));
  EXPECT_EQ(BufferCount(), 0u);
}

TEST_F(SceneSoundTest, AForgottenOwnerIsNoLongerNamed) {
  manager_.Play(Wave(10), kFirst, false, 9);
  // The end event still comes with its tag 9; only the owner in it becomes null.
  manager_.ForgetOwner(kFirst);
  AdvanceMs(10);
  manager_.Poll();
  EXPECT_EQ(events_.back(), Event("end", nullptr, 9));
}

TEST_F(SceneSoundTest, EventsMayStopSoundsWhileTheManagerWalks) {
  manager_.Play(Wave(10), kFirst, false, 1);
  manager_.Play(Wave(10), kSecond, false, 2);
  manager_.Play(Wave(50), nullptr, true, 3);
  manager_.OnSoundEnd = [this](TAnimateObj* o, std::int32_t t) {
    events_.emplace_back("end", o, t);
    manager_.StopAll();
  };
  // Both 10 ms sounds are over at 20 ms. Poll meets the later one first, and its handler stops
  // everything, so the first sound is reported as stopped instead of ended. The ownerless loop
  // goes silently.
  AdvanceMs(20);
  events_.clear();
  manager_.Poll();
  EXPECT_EQ(events_, (std::vector<Event>{{"end", kSecond, 2}, {"stop", kFirst, 0}}));
  EXPECT_EQ(BufferCount(), 0u);
}

TEST_F(SceneSoundTest, OtherManagersAndDestroyedManagersKeepApart) {
  {
    TDXSoundManger other;
    other.Play(Wave(100), kFirst, false, 1);
    manager_.Play(Wave(100), kFirst, false, 2);
    EXPECT_EQ(BufferCount(), 2u) << "the other manager's sound of the same owner plays on";
    manager_.StopAll();
    EXPECT_EQ(BufferCount(), 1u);
  }
  // Leaving the scope destroys the other manager, which takes its still playing sound with it.
  EXPECT_EQ(BufferCount(), 0u);
}

TEST_F(SceneSoundTest, DAPlaySoundFreesItsBuffersOnceTheyEnd) {
  DAPlaySound(Wave(10), 0);
  DAPlaySound(Wave(50), 0);
  EXPECT_EQ(BufferCount(), 2u);
  AdvanceMs(10);
  // The first buffer has ended at 10 ms and is freed before the new one is added: 2 - 1 + 1 = 2.
  DAPlaySound(Wave(10), 0);
  EXPECT_EQ(BufferCount(), 2u);
  // At 60 ms the 50 ms sound and the one started at 10 ms are both over. The manager's Poll frees
  // them although it did not start them, and raises no event.
  AdvanceMs(50);
  manager_.Poll();
  EXPECT_EQ(BufferCount(), 0u);
  EXPECT_TRUE(events_.empty());
  // A null block and a block that is no wave image add no buffer and raise no event, through
  // either way of playing.
  DAPlaySound(0, 0);
  HGLOBAL garbage = wavesamples::BlockOf(std::vector<BYTE>(100, 0x77));
  blocks_.push_back(garbage);
  DAPlaySound(garbage, 0);
  manager_.Play(garbage, kFirst, false, 1);
  EXPECT_EQ(BufferCount(), 0u);
  EXPECT_TRUE(events_.empty());
}

TEST_F(SceneSoundTest, WithoutADirectSoundObjectNothingPlays) {
  DAWaveUnInitialize();
  manager_.Play(Wave(10), kFirst, false, 1);
  manager_.Poll();
  manager_.StopAll();
  DAPlaySound(Wave(10), 0);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(DAWaveInitialize(0), 0) << "no window";
  EXPECT_EQ(SceneSound(), nullptr);
  EXPECT_EQ(DAGetSysVersion(), 0x00040001u);
  DAPlayFile(1, 2, 3);
}

}  // namespace
