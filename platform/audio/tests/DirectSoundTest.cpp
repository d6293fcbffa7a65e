/*
 * Checks sound buffers by stepping time with AdvanceMs and reading the mixed output one frame at a
 * time with NextFrame. Since time moves only in these steps, the tests can demand exact positions,
 * end times and sample values. Positions are in bytes, two for each frame of the 16-bit mono
 * buffers that Make creates. Notification events are polled without waiting.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/audio/buffers/DirectSound.h"
#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/audio/events/Events.h"
#include "testsupport/HeapInUse.h"
#include "testsupport/platform/VirtualAudio.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

constexpr DWORD kNotifyFlags = DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
constexpr DWORD kControlFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;

// Lets unique_ptr give up its reference through Release, as the interface is reference counted and
// not to be deleted.
struct Release {
  void operator()(IDirectSoundBuffer* buffer) const { buffer->Release(); }
};
using Buffer = std::unique_ptr<IDirectSoundBuffer, Release>;

class DirectSoundTest : public VirtualAudio {
 protected:
  // A mono 16-bit buffer of `frames` frames whose samples are all `value`.
  Buffer Make(std::size_t frames, DWORD rate, DWORD flags = kNotifyFlags, std::int16_t value = 1000) {
    const auto samples = wavesamples::ConstantPcm16(frames, 1, value);
    // The samples are copied into the buffer, so the local vector may go when Make returns.
    return Buffer(CreateFilledBuffer(*sound_, PcmFormat(1, rate, 16), samples.data(), samples.size(), flags));
  }

  static DWORD Position(IDirectSoundBuffer& buffer) {
    DWORD play = 0, write = 0;
    EXPECT_EQ(buffer.GetCurrentPosition(&play, &write), DS_OK);
    return play;
  }

  static DWORD Status(IDirectSoundBuffer& buffer) {
    DWORD status = 0;
    EXPECT_EQ(buffer.GetStatus(&status), DS_OK);
    return status;
  }

  // Polling consumes an auto-reset event, so a second call is false unless the event was set
  // again.
  static bool Signaled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }
};

TEST_F(DirectSoundTest, PlaysOnceToItsEndAtTheExactMoment) {
  // 44100 frames at 44100 Hz last exactly one second. After 500 ms, 22050 frames or 44100 bytes
  // have been played.
  Buffer buffer = Make(44100, 44100);
  ASSERT_TRUE(buffer);
  buffer->Play(0, 0, 0);
  AdvanceMs(500);
  EXPECT_EQ(Position(*buffer), 44100u);
  EXPECT_EQ(Status(*buffer), DSBSTATUS_PLAYING);
  // At 999 ms the sound must still play; the next millisecond ends it.
  AdvanceMs(499);
  EXPECT_EQ(Status(*buffer), DSBSTATUS_PLAYING);
  AdvanceMs(1);
  EXPECT_EQ(Status(*buffer), 0u);
  EXPECT_EQ(Position(*buffer), 0u) << "a buffer that ended starts again from 0";
}

TEST_F(DirectSoundTest, PositionFollowsTheBuffersOwnRate) {
  Buffer buffer = Make(22050, 22050);
  buffer->Play(0, 0, 0);
  AdvanceMs(250);
  // 250 ms at 22050 Hz are 5512.5 frames, and the position counts only the whole ones.
  EXPECT_EQ(Position(*buffer), 2u * 5512);
}

TEST_F(DirectSoundTest, LoopsUntilStopped) {
  // The loop is 100 ms long, so 250 ms are two rounds and a half, which leaves the position at
  // frame 2205.
  Buffer buffer = Make(4410, 44100);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  AdvanceMs(250);
  EXPECT_EQ(Status(*buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  EXPECT_EQ(Position(*buffer), 2u * 2205);
  buffer->Stop();
  EXPECT_EQ(Status(*buffer), 0u);
}

TEST_F(DirectSoundTest, ShortLoopAtAHighRateWrapsInsideTheBuffer) {
  // Three frames at 200000 a second: one output frame steps over four or
  // five of them, more than the whole buffer.
  const auto samples = wavesamples::Bytes16({100, 200, 300});
  Buffer buffer(CreateFilledBuffer(*sound_, PcmFormat(1, 200000, 16), samples.data(), samples.size(), 0));
  ASSERT_TRUE(buffer);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  for (int i = 0; i < 50; ++i) {
    const int left = NextFrame().first;
    EXPECT_TRUE(left == 100 || left == 200 || left == 300) << i << ": " << left;
    // Taking off the length just once would not be enough: from frame 2, a step of 5 gives 7, and
    // 7 - 3 = 4 is still outside the three frames.
    EXPECT_LT(Position(*buffer), samples.size()) << i;
  }
  EXPECT_EQ(Status(*buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(DirectSoundTest, StopKeepsThePositionAndPlayGoesOn) {
  Buffer buffer = Make(44100, 44100);
  buffer->Play(0, 0, 0);
  AdvanceMs(300);
  buffer->Stop();
  AdvanceMs(500);
  // 300 ms are 13230 frames; the 500 ms spent stopped must not count.
  EXPECT_EQ(Position(*buffer), 2u * 13230);
  buffer->Play(0, 0, 0);
  // 700 ms of the second are left after the stop, so the sound still plays after 699 of them.
  AdvanceMs(699);
  EXPECT_EQ(Status(*buffer), DSBSTATUS_PLAYING);
  AdvanceMs(1);
  EXPECT_EQ(Status(*buffer), 0u);
  // 100 frames before the end leave about 2.3 ms, which the 3 ms below cover.
  ASSERT_EQ(buffer->SetCurrentPosition(2 * 44000), DS_OK);
  buffer->Play(0, 0, 0);
  AdvanceMs(3);
  EXPECT_EQ(Status(*buffer), 0u);
}

TEST_F(DirectSoundTest, NotifiesPositionsOnceAndStopsOnStopOrEnd) {
  Buffer buffer = Make(4410, 44100);
  HANDLE nearEnd = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE stopped = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  IDirectSoundNotify* notify = nullptr;
  ASSERT_EQ(buffer->QueryNotify(&notify), DS_OK);
  // The first offset is the last byte of the 8820-byte buffer, so it is passed only as the sound
  // ends.
  const DSBPOSITIONNOTIFY positions[] = {{2 * 4410 - 1, nearEnd}, {DSBPN_OFFSETSTOP, stopped}};
  ASSERT_EQ(notify->SetNotificationPositions(2, positions), DS_OK);
  notify->Release();

  buffer->Play(0, 0, 0);
  AdvanceMs(99);
  EXPECT_FALSE(Signaled(nearEnd));
  buffer->Stop();
  // An explicit Stop signals the stop event before the sound has reached its end; this check also
  // resets it for the next play.
  EXPECT_TRUE(Signaled(stopped));
  buffer->Play(0, 0, 0);
  // Completes the 100 ms of the sound, so the end signals both the last position and the stop.
  AdvanceMs(1);
  EXPECT_TRUE(Signaled(nearEnd));
  EXPECT_TRUE(Signaled(stopped));
  // More time after the end must not signal either event a second time.
  AdvanceMs(100);
  EXPECT_FALSE(Signaled(nearEnd));
  EXPECT_FALSE(Signaled(stopped));
  buffer->Stop();
  EXPECT_FALSE(Signaled(stopped)) << "stopping a stopped buffer signals nothing";
  CloseHandle(nearEnd);
  CloseHandle(stopped);
}

TEST_F(DirectSoundTest, LoopingPassesItsPositionsEveryRound) {
  Buffer buffer = Make(441, 44100);
  // Manual reset, so the event stays set until the loop below clears it; each round has to set it
  // anew.
  HANDLE half = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  IDirectSoundNotify* notify = nullptr;
  ASSERT_EQ(buffer->QueryNotify(&notify), DS_OK);
  // Byte 440 lies in frame 220, the middle of the 441 frames.
  const DSBPOSITIONNOTIFY position{440, half};
  ASSERT_EQ(notify->SetNotificationPositions(1, &position), DS_OK);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  // Positions cannot be changed while the buffer plays.
  EXPECT_EQ(notify->SetNotificationPositions(1, &position), DSERR_INVALIDCALL);
  notify->Release();
  for (int round = 0; round < 3; ++round) {
    // One round of 441 frames lasts 10 ms, so each step passes the position once.
    AdvanceMs(10);
    EXPECT_TRUE(Signaled(half)) << round;
    ResetEvent(half);
  }
  buffer->Stop();
  CloseHandle(half);
}

TEST_F(DirectSoundTest, SixteenSoundsPlayTogetherAndEndOneByOne) {
  std::vector<Buffer> buffers;
  for (int i = 1; i <= 16; ++i) {
    // Sound i lasts 10 * i ms, so the sixteen end 10 ms apart.
    buffers.push_back(Make(441 * i, 44100, kNotifyFlags, 1000));
    buffers.back()->Play(0, 0, 0);
  }
  // Sixteen constant samples of 1000 add up to 16000, below the 16-bit limit, so no clipping blurs
  // the sum.
  EXPECT_EQ(NextFrame(), std::make_pair(16000, 16000));
  AdvanceMs(10);  // together with the frame above, the first has ended
  for (int i = 1; i <= 16; ++i) {
    EXPECT_EQ(Status(*buffers[i - 1]), i == 1 ? 0u : DSBSTATUS_PLAYING) << i;
  }
  // Now 110 ms and one frame have passed: sounds 1 to 11 have ended, and the remaining five mix to
  // 5000.
  AdvanceMs(100);
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(Status(*buffers[i - 1]), i <= 11 ? 0u : DSBSTATUS_PLAYING) << i;
  EXPECT_EQ(NextFrame(), std::make_pair(5000, 5000));
  // Goes past 160 ms, the length of the longest sound.
  AdvanceMs(60);
  EXPECT_EQ(NextFrame(), std::make_pair(0, 0));
}

TEST_F(DirectSoundTest, VolumePanAndFrequencyShapeTheMix) {
  Buffer buffer = Make(44100, 44100, kControlFlags, 16000);
  buffer->Play(0, 0, 0);
  EXPECT_EQ(NextFrame(), std::make_pair(16000, 16000));
  // Volume is in hundredths of a decibel: -600 is -6 dB, a factor of 10^(-6/20), about 0.501, so
  // 16000 becomes about 8019.
  ASSERT_EQ(buffer->SetVolume(-600), DS_OK);
  auto [left, right] = NextFrame();
  EXPECT_NEAR(left, 16000 * 0.501, 20);
  EXPECT_EQ(left, right);
  ASSERT_EQ(buffer->SetVolume(0), DS_OK);
  // Panning fully to one side silences the other and leaves the near side at full level.
  ASSERT_EQ(buffer->SetPan(DSBPAN_RIGHT), DS_OK);
  EXPECT_EQ(NextFrame(), std::make_pair(0, 16000));
  // A negative pan lowers the right side only: -20 dB is a tenth, so 16000 becomes 1600.
  ASSERT_EQ(buffer->SetPan(-2000), DS_OK);
  std::tie(left, right) = NextFrame();
  EXPECT_EQ(left, 16000);
  EXPECT_NEAR(right, 1600, 5);
  const DWORD before = Position(*buffer);
  ASSERT_EQ(buffer->SetFrequency(88200), DS_OK);
  NextFrame();
  // At 88200 Hz one output frame steps over two source frames, which are 4 bytes.
  EXPECT_EQ(Position(*buffer), before + 4);
  // Full volume is 0, so a positive value is out of range; 50 Hz is below the lowest frequency
  // allowed.
  EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetFrequency(50), DSERR_INVALIDPARAM);
  // Created without control flags, so volume and notifications are refused as unavailable.
  Buffer plain = Make(100, 44100, 0);
  EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
  IDirectSoundNotify* notify = nullptr;
  EXPECT_EQ(plain->QueryNotify(&notify), DSERR_CONTROLUNAVAIL);
}

TEST_F(DirectSoundTest, EightBitSoundsMixAroundTheirMiddle) {
  // One stereo frame holds 10 above and 20 below the middle value 0x80; times 256 this gives 2560
  // and -5120.
  const std::vector<BYTE> samples = {0x80 + 10, 0x80 - 20, 0x80, 0x80};
  Buffer buffer(CreateFilledBuffer(*sound_, PcmFormat(2, 44100, 8), samples.data(), samples.size(), 0));
  ASSERT_TRUE(buffer);
  buffer->Play(0, 0, 0);
  EXPECT_EQ(NextFrame(), std::make_pair(2560, -5120));
}

TEST_F(DirectSoundTest, LockWrapsAroundTheEnd) {
  Buffer buffer = Make(8, 44100, 0, 0);
  void *part1, *part2;
  DWORD bytes1, bytes2;
  // The buffer has 16 bytes, so 8 bytes from offset 12 split into bytes 12 to 15 and bytes 0 to 3.
  ASSERT_EQ(buffer->Lock(12, 8, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
  EXPECT_EQ(bytes1, 4u);
  EXPECT_EQ(bytes2, 4u);
  std::memset(part1, 0x11, bytes1);
  std::memset(part2, 0x22, bytes2);
  EXPECT_EQ(buffer->Lock(0, 4, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM) << "locked already";
  ASSERT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
  // The entire-buffer flag overrides the byte count of 0.
  ASSERT_EQ(buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
  const BYTE* all = static_cast<BYTE*>(part1);
  EXPECT_EQ(all[0], 0x22);
  // Byte 4 lies just behind the wrapped part and must keep the silence the buffer was filled with.
  EXPECT_EQ(all[4], 0x00);
  EXPECT_EQ(all[15], 0x11);
  ASSERT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
  // Bytes 10 to 17 would wrap, and without pointers for the second part the lock is refused.
  EXPECT_EQ(buffer->Lock(10, 8, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, AFilledBufferHoldsItsSamplesOnce) {
  constexpr std::size_t kFrames = 1 << 19;  // 1 MB of 16-bit samples
  const std::size_t before = vxtest::HeapBytesInUse();
  Buffer buffer = Make(kFrames, 44100);
  ASSERT_NE(buffer, nullptr);
  const std::size_t held = vxtest::HeapBytesInUse() - before;
  // The samples alone take 1048576 bytes. The upper limit is one and a half times that, which a
  // second full copy would exceed.
  EXPECT_GE(held, kFrames * 2);
  EXPECT_LT(held, kFrames * 2 + kFrames) << "the copy Lock handed out is kept";
}

TEST_F(DirectSoundTest, RefusesBadBuffers) {
  WAVEFORMATEX pcm = PcmFormat(1, 44100, 16).format;
  WAVEFORMATEX adpcm = pcm;
  adpcm.wFormatTag = WAVE_FORMAT_IMA_ADPCM;
  // Each bad format differs from the valid one in a single field, so that field must be the cause
  // of the refusal.
  WAVEFORMATEX badAlign = pcm;
  badAlign.nBlockAlign = 0;
  struct Case {
    const char* what;
    DWORD flags;
    DWORD bytes;
    const WAVEFORMATEX* format;
    HRESULT result;
  } cases[] = {{"no format", 0, 100, nullptr, DSERR_INVALIDPARAM},
               {"compressed", 0, 100, &adpcm, DSERR_BADFORMAT},
               {"block align 0", 0, 100, &badAlign, DSERR_BADFORMAT},
               {"too small", 0, 2, &pcm, DSERR_INVALIDPARAM},
               {"too large", 0, DSBSIZE_MAX + 1, &pcm, DSERR_INVALIDPARAM},
               {"primary", DSBCAPS_PRIMARYBUFFER, 100, &pcm, DSERR_INVALIDPARAM}};
  for (const auto& c : cases) {
    DSBUFFERDESC description;
    description.dwFlags = c.flags;
    description.dwBufferBytes = c.bytes;
    description.lpwfxFormat = c.format;
    // Starts as null, so the check below shows that a refused call hands out no buffer.
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(sound_->CreateSoundBuffer(&description, &buffer, nullptr), c.result) << c.what;
    EXPECT_EQ(buffer, nullptr);
  }
}

TEST_F(DirectSoundTest, ReleasingAPlayingBufferStopsIt) {
  Buffer buffer = Make(44100, 44100, 0, 3000);
  // Looping rules out a natural end, so only the release can explain the silence that follows.
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(NextFrame(), std::make_pair(3000, 3000));
  buffer.reset();
  EXPECT_EQ(NextFrame(), std::make_pair(0, 0));
  // Keeps time running well past the sound's one second, so the mixer goes on working after the
  // buffer is gone.
  AdvanceMs(2000);
}

}  // namespace
