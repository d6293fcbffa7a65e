#include "support/wave/WavePlayer.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/audio/events/Events.h"
#include "platform/audio/events/MultimediaTimers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowTree.h"

namespace {

constexpr DWORD kBufferFlags = DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
constexpr UINT kPollPeriodMs = 250;

struct Slot {
  UINT code = 0;
  IDirectSoundBuffer* buffer = nullptr;
  DWORD length = 0;
  // The window given with the sound now playing; its end goes there, even
  // when a later call has named another window meanwhile.
  HWND window = 0;
  bool playing = false;
  bool paused = false;
  // Counts the sounds of the slot, so that the end watch of a sound that was
  // stopped or replaced never acts on its successor.
  unsigned generation = 0;
  HANDLE events[2] = {0, 0};
  UINT timer = 0;
  DWORD_PTR pollKey = 0;
};

struct EndNotice {
  HWND window = 0;
  UINT code = 0;
  bool post = false;
};

// The headers handed to receivers live as long as the process: a posted
// notification may be read after the player is gone.
WaveNotifyHeader g_headers[2];

void Deliver(const std::optional<EndNotice>& notice, int slot) {
  if (!notice || notice->window == 0 || !IsWindow(notice->window)) return;
  const LPARAM header = reinterpret_cast<LPARAM>(&g_headers[slot]);
  if (notice->post)
    PostMessageW(notice->window, WM_NOTIFY, notice->code, header);
  else
    SendMessageW(notice->window, WM_NOTIFY, notice->code, header);
}

std::optional<PcmSound> LoadBlock(HGLOBAL block) {
  const void* image = GlobalLock(block);
  if (image == nullptr) return std::nullopt;
  const auto wave = ReadWaveImage(image, GlobalSize(block));
  GlobalUnlock(block);
  return wave ? DecodeWave(*wave) : std::nullopt;
}

std::optional<PcmSound> LoadFile(const char* fileName) {
  const auto wave = ReadWaveFile(fileName);
  return wave ? DecodeWave(*wave) : std::nullopt;
}

bool IsBufferPlaying(IDirectSoundBuffer* buffer) {
  DWORD status = 0;
  return buffer != nullptr && SUCCEEDED(buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
}

}  // namespace

struct TWavePlayer::State {
  State(IDirectSound* sound, EndWatch watch) : sound(sound), watch(watch) {
    slots[0].code = WAVE_NOTIFY_SOUND;
    slots[1].code = WAVE_NOTIFY_FILE;
  }
  ~State() { sound->Release(); }

  // Under `lock`. In timer mode a sound that is being polled is reported as
  // ended when it is stopped.
  std::optional<EndNotice> Stop(int index);
  // Under `lock`: loads into the slot and plays; false when nothing plays.
  bool Start(int index, const std::optional<PcmSound>& pcm, bool loop, HWND window,
             const std::shared_ptr<State>& self);
  bool WatchByEvents(int index, const std::shared_ptr<State>& self);
  void WatchByTimer(int index, const std::shared_ptr<State>& self);
  // Under `lock`: the notice for the slot's end, with its header filled.
  EndNotice NoticeFor(int index, bool post);

  // The one lock of the player: every field below, and the slots' buffers.
  std::mutex lock;
  IDirectSound* const sound;
  const EndWatch watch;
  Slot slots[2];
};

namespace {

using State = TWavePlayer::State;

// Polls of timer mode, by key: the timer thread finds its player through a
// weak reference, so a poll never touches a player that is gone.
struct Poll {
  std::weak_ptr<State> state;
  int slot = 0;
  unsigned generation = 0;
};

std::mutex& PollMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<DWORD_PTR, Poll>& Polls() {
  static std::map<DWORD_PTR, Poll> polls;
  return polls;
}

// Watches a sound's two events: near its end (passed over) and stopped.
// Closing the events (the sound was stopped) ends the watch.
void WatchForEnd(const std::shared_ptr<State>& self, int index, unsigned generation, HANDLE nearEnd,
                 HANDLE stopped) {
  WatchEvents({nearEnd, stopped}, [weak = std::weak_ptr<State>(self), index, generation](DWORD which) {
    if (which == 0) return true;
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return false;
    std::optional<EndNotice> notice;
    {
      std::lock_guard<std::mutex> guard(state->lock);
      Slot& slot = state->slots[index];
      if (slot.generation != generation || !slot.playing) return false;
      // Stopped by a pause, or paused and resumed before this watch looked.
      if (slot.paused || IsBufferPlaying(slot.buffer)) return true;
      notice = state->NoticeFor(index, false);
      state->Stop(index);
    }
    Deliver(notice, index);
    return false;
  });
}

void PollEnd(UINT timer, UINT, DWORD_PTR key, DWORD_PTR, DWORD_PTR) {
  Poll poll;
  {
    std::lock_guard<std::mutex> guard(PollMutex());
    auto it = Polls().find(key);
    if (it == Polls().end()) return;
    poll = it->second;
  }
  std::shared_ptr<State> state = poll.state.lock();
  std::optional<EndNotice> notice;
  {
    std::unique_lock<std::mutex> guard;
    if (state) guard = std::unique_lock<std::mutex>(state->lock);
    Slot* slot = state ? &state->slots[poll.slot] : nullptr;
    const bool current = slot != nullptr && slot->generation == poll.generation && slot->timer == timer;
    // A sound stopped while paused has ended too; a short sound may have
    // ended before the first poll ever saw it play.
    if (current && (slot->paused || IsBufferPlaying(slot->buffer))) return;
    if (current) {
      notice = state->NoticeFor(poll.slot, true);
      slot->timer = 0;
    }
    timeKillEvent(timer);
    std::lock_guard<std::mutex> pollGuard(PollMutex());
    Polls().erase(key);
  }
  Deliver(notice, poll.slot);
}

}  // namespace

EndNotice State::NoticeFor(int index, bool post) {
  const Slot& slot = slots[index];
  g_headers[index] = WaveNotifyHeader{slot.window, 0, slot.code};
  return EndNotice{slot.window, slot.code, post};
}

std::optional<EndNotice> State::Stop(int index) {
  Slot& slot = slots[index];
  if (!slot.playing) return std::nullopt;
  std::optional<EndNotice> notice;
  for (HANDLE& event : slot.events) {
    if (event != 0) CloseHandle(event);
    event = 0;
  }
  slot.buffer->Stop();
  slot.buffer->Release();
  slot.buffer = nullptr;
  if (slot.timer != 0) {
    timeKillEvent(slot.timer);
    slot.timer = 0;
    std::lock_guard<std::mutex> guard(PollMutex());
    Polls().erase(slot.pollKey);
    notice = NoticeFor(index, false);
  }
  slot.playing = false;
  ++slot.generation;
  return notice;
}

bool State::WatchByEvents(int index, const std::shared_ptr<State>& self) {
  Slot& slot = slots[index];
  IDirectSoundNotify* notify = nullptr;
  if (FAILED(slot.buffer->QueryNotify(&notify))) return false;
  slot.events[0] = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  slot.events[1] = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const DSBPOSITIONNOTIFY positions[2] = {{slot.length - 1, slot.events[0]},
                                          {DSBPN_OFFSETSTOP, slot.events[1]}};
  const bool set = SUCCEEDED(notify->SetNotificationPositions(2, positions));
  notify->Release();
  if (!set) return false;
  WatchForEnd(self, index, slot.generation, slot.events[0], slot.events[1]);
  return true;
}

void State::WatchByTimer(int index, const std::shared_ptr<State>& self) {
  static DWORD_PTR nextKey = 1;
  Slot& slot = slots[index];
  std::lock_guard<std::mutex> guard(PollMutex());
  slot.pollKey = nextKey++;
  slot.timer = timeSetEvent(kPollPeriodMs, 10, PollEnd, slot.pollKey, TIME_PERIODIC);
  if (slot.timer != 0) Polls()[slot.pollKey] = Poll{self, index, slot.generation};
}

bool State::Start(int index, const std::optional<PcmSound>& pcm, bool loop, HWND window,
                  const std::shared_ptr<State>& self) {
  Slot& slot = slots[index];
  if (!pcm) return false;
  slot.buffer =
      CreateFilledBuffer(*sound, pcm->format, pcm->samples.data(), pcm->samples.size(), kBufferFlags);
  if (slot.buffer == nullptr) return false;
  slot.length = DWORD(pcm->samples.size());
  slot.window = window;
  slot.playing = true;
  if (window != 0 && watch == EndWatch::kEvents && !WatchByEvents(index, self)) {
    Stop(index);
    return false;
  }
  slot.buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
  if (window != 0 && watch == EndWatch::kTimer) WatchByTimer(index, self);
  return true;
}

TWavePlayer::TWavePlayer(IDirectSound* sound, EndWatch watch)
    : state_(std::make_shared<State>(sound, watch)) {}

TWavePlayer::~TWavePlayer() {
  std::optional<EndNotice> notices[2];
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    notices[0] = state_->Stop(0);
    notices[1] = state_->Stop(1);
  }
  Deliver(notices[0], 0);
  Deliver(notices[1], 1);
}

bool TWavePlayer::PlaySound(HGLOBAL block, HWND window) {
  std::optional<EndNotice> stopped;
  bool playing = false;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->slots[0].paused = false;
    stopped = state_->Stop(0);
    if (block != 0) playing = state_->Start(0, LoadBlock(block), false, window, state_);
  }
  Deliver(stopped, 0);
  return playing;
}

bool TWavePlayer::PlayFile(const char* fileName, bool loop, HWND window) {
  std::optional<EndNotice> stopped;
  bool playing = false;
  {
    std::lock_guard<std::mutex> guard(state_->lock);
    state_->slots[1].paused = false;
    stopped = state_->Stop(1);
    if (fileName != nullptr) playing = state_->Start(1, LoadFile(fileName), loop, window, state_);
  }
  Deliver(stopped, 1);
  return playing;
}

void TWavePlayer::Pause(int slotNumber, bool pause) {
  std::lock_guard<std::mutex> guard(state_->lock);
  Slot& slot = state_->slots[slotNumber == 0 ? 0 : 1];
  if (!slot.playing) return;
  slot.paused = pause;
  if (pause)
    slot.buffer->Stop();
  else
    slot.buffer->Play(0, 0, 0);
}
