/*
 * Plays one decoded wave file through a sound buffer and keeps its mode and position under a lock.
 * Each Play creates a stop event, attaches it to the buffer and has the event watcher wait on it;
 * when the sound ends by itself, the watcher marks the player stopped and posts the notification.
 * Every other way of stopping goes through Halt, which makes that watch void. The state is shared,
 * so a callback under way can outlast the player.
 */
#include "platform/audio/players/MediaPlayer.h"

#include <atomic>
#include <mutex>

#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/audio/events/Events.h"
#include "platform/windows/messages/MessageQueue.h"

struct MediaPlayer::State {
  // Needs no lock, as the last owner is gone. That owner may be the watching thread, when the
  // player is destroyed during a callback.
  ~State() {
    Unload();
    if (sound != nullptr) sound->Release();
  }

  // Under `lock`.
  void Unload() {
    Halt();
    if (buffer != nullptr) buffer->Release();
    buffer = nullptr;
    mode = mpNotReady;
  }
  // Under `lock`: the buffer stops and the end watch of the play before
  // ends with it.
  void Halt() {
    // Voids a callback that has already consumed the event and is waiting for the lock; closing
    // the event alone would come too late for it.
    ++generation;
    // Stopping may signal the event, but the generation has changed by then, so no end is
    // reported.
    if (buffer != nullptr) buffer->Stop();
    if (stopped != 0) CloseHandle(stopped);
    stopped = 0;
  }
  DWORD Milliseconds(DWORD bytes) const {
    // Whole frames are counted first: 88200 bytes of 16-bit mono at 44100 Hz are 44100 frames, or
    // 1000 ms. In 32 bits the product would overflow after about 97 seconds at that rate. Needs an
    // open sound, as `format` is filled by Open.
    return DWORD(std::uint64_t(bytes / format.nBlockAlign) * 1000 / format.nSamplesPerSec);
  }

  std::mutex lock;
  IDirectSound* sound = nullptr;
  IDirectSoundBuffer* buffer = nullptr;
  WAVEFORMATEX format;
  DWORD bytes = 0;
  TMPModes mode = mpNotReady;
  // Played to the end: the position is the length until the next move.
  bool atEnd = false;
  HWND notifyWindow = 0;
  UINT deviceId = 0;
  unsigned generation = 0;
  HANDLE stopped = 0;
};

namespace {

using State = MediaPlayer::State;

// Every stop but the end of the sound closes the event first, which ends
// the watch without a call.
void WatchEnd(const std::shared_ptr<State>& state, unsigned generation, HANDLE stopped) {
  // The weak pointer keeps a pending watch from holding the state, and with it the buffer, alive.
  WatchEvents({stopped}, [weak = std::weak_ptr<State>(state), generation](DWORD) {
    const std::shared_ptr<State> s = weak.lock();
    if (!s) return false;
    HWND window = 0;
    UINT device = 0;
    {
      std::lock_guard<std::mutex> guard(s->lock);
      if (s->generation != generation) return false;
      s->mode = mpStopped;
      s->atEnd = true;
      // Copied under the lock so that the message can be posted after it is released.
      window = s->notifyWindow;
      device = s->deviceId;
    }
    if (window != 0) PostMessageW(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, LPARAM(device));
    return false;
  });
}

UINT NextDeviceId() {
  static std::atomic<UINT> next{1};
  return next++;
}

}  // namespace

MediaPlayer::MediaPlayer() : state_(std::make_shared<State>()) {
  state_->deviceId = NextDeviceId();
  if (FAILED(DirectSoundCreate(nullptr, &state_->sound, nullptr))) state_->sound = nullptr;
}

MediaPlayer::~MediaPlayer() { Close(); }

bool MediaPlayer::Open(const std::string& fileName) {
  std::lock_guard<std::mutex> guard(state_->lock);
  // The old sound goes first, so a failure below leaves the player empty and in mpNotReady.
  state_->Unload();
  const auto wave = ReadWaveFile(fileName);
  const auto pcm = wave ? DecodeWave(*wave) : std::nullopt;
  if (!pcm || state_->sound == nullptr) return false;
  state_->buffer = CreateFilledBuffer(*state_->sound, pcm->format, pcm->samples.data(), pcm->samples.size(),
                                      DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2);
  if (state_->buffer == nullptr) return false;
  state_->format = pcm->format.format;
  state_->bytes = DWORD(pcm->samples.size());
  state_->mode = mpStopped;
  state_->atEnd = false;
  return true;
}

void MediaPlayer::Close() {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->Unload();
}

bool MediaPlayer::Play() {
  std::lock_guard<std::mutex> guard(state_->lock);
  State& s = *state_;
  if (s.buffer == nullptr) return false;
  // Stops a play in progress without reporting its end, and leaves the buffer idle, as setting
  // notification positions requires. The position is kept, so a paused sound goes on where it was.
  s.Halt();
  if (s.atEnd) s.buffer->SetCurrentPosition(0);
  s.atEnd = false;
  s.stopped = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  IDirectSoundNotify* notify = nullptr;
  if (SUCCEEDED(s.buffer->QueryNotify(&notify))) {
    const DSBPOSITIONNOTIFY position{DSBPN_OFFSETSTOP, s.stopped};
    notify->SetNotificationPositions(1, &position);
    notify->Release();
  }
  // Uses the generation Halt has just set. Taking the events' lock while holding this one is in
  // order, because callbacks run without the events' lock.
  WatchEnd(state_, s.generation, s.stopped);
  s.buffer->Play(0, 0, 0);
  s.mode = mpPlaying;
  return true;
}

void MediaPlayer::Pause() {
  std::lock_guard<std::mutex> guard(state_->lock);
  // Ignored unless playing, so a stopped or finished sound does not turn into a paused one.
  if (state_->mode != mpPlaying) return;
  state_->Halt();
  state_->mode = mpPaused;
}

void MediaPlayer::Stop() {
  std::lock_guard<std::mutex> guard(state_->lock);
  if (state_->buffer == nullptr) return;
  state_->Halt();
  state_->mode = mpStopped;
}

void MediaPlayer::Seek(DWORD milliseconds) {
  std::lock_guard<std::mutex> guard(state_->lock);
  State& s = *state_;
  if (s.buffer == nullptr) return;
  s.Halt();
  s.mode = mpStopped;
  const std::uint64_t frame = std::uint64_t(milliseconds) * s.format.nSamplesPerSec / 1000;
  // Going through whole frames keeps the offset on a block boundary: 1500 ms at 44100 Hz is frame
  // 66150, byte 132300 in 16-bit mono.
  const std::uint64_t offset = frame * s.format.nBlockAlign;
  s.atEnd = offset >= s.bytes;
  // At or past the end the buffer is not moved; `atEnd` makes Position give the length and the
  // next Play rewind.
  if (!s.atEnd) s.buffer->SetCurrentPosition(DWORD(offset));
}

DWORD MediaPlayer::Position() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const State& s = *state_;
  if (s.buffer == nullptr) return 0;
  // The buffer itself is back at 0 after its end, so its own position would be misleading here.
  if (s.atEnd) return s.Milliseconds(s.bytes);
  DWORD play = 0;
  s.buffer->GetCurrentPosition(&play, nullptr);
  return s.Milliseconds(play);
}

DWORD MediaPlayer::Length() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->buffer == nullptr ? 0 : state_->Milliseconds(state_->bytes);
}

TMPModes MediaPlayer::Mode() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->mode;
}

void MediaPlayer::SetNotifyWindow(HWND window) {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->notifyWindow = window;
}

// Needs no lock, as the id is set once in the constructor.
UINT MediaPlayer::DeviceID() const { return state_->deviceId; }
