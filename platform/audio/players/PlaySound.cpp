/*
 * Plays a single sound for the whole process, replacing the one before it. Play swaps the buffer
 * under the mutex; a synchronous caller then waits for the stop event with the mutex released, so
 * other threads can stop or replace its sound meanwhile. A generation number tells that caller
 * whether the buffer is still its own to release. The device is created on first use and kept.
 */
#include "platform/audio/players/PlaySound.h"

#include <mutex>
#include <optional>

#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/audio/events/Events.h"

namespace {

// The process's one simple sound; guarded by SoundMutex().
struct CurrentSound {
  IDirectSound* device = nullptr;
  IDirectSoundBuffer* buffer = nullptr;
  // Tells a waiting caller whether the current sound is still its own.
  unsigned generation = 0;
};

std::mutex& SoundMutex() {
  static std::mutex mutex;
  return mutex;
}

CurrentSound& Current() {
  static CurrentSound current;
  return current;
}

// Call with SoundMutex held. Stopping a playing buffer also signals its stop event, which wakes a
// caller waiting for that sound.
void StopCurrent(CurrentSound& current) {
  if (current.buffer == nullptr) return;
  current.buffer->Stop();
  current.buffer->Release();
  current.buffer = nullptr;
}

IDirectSound* Device(CurrentSound& current) {
  // A failed creation leaves the pointer null, so the next call tries again.
  if (current.device == nullptr && FAILED(DirectSoundCreate(nullptr, &current.device, nullptr)))
    current.device = nullptr;
  return current.device;
}

// Signals `event` when the buffer stops, at its end or by Stop.
bool NotifyOnStop(IDirectSoundBuffer& buffer, HANDLE event) {
  IDirectSoundNotify* notify = nullptr;
  if (FAILED(buffer.QueryNotify(&notify))) return false;
  DSBPOSITIONNOTIFY position{DSBPN_OFFSETSTOP, event};
  const bool ok = SUCCEEDED(notify->SetNotificationPositions(1, &position));
  notify->Release();
  return ok;
}

BOOL Play(const std::optional<WaveImage>& wave, DWORD flags) {
  const bool async = (flags & SND_ASYNC) != 0;
  HANDLE ended = 0;
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> guard(SoundMutex());
    CurrentSound& current = Current();
    DWORD status = 0;
    // Only a buffer still playing refuses the call; a finished one stays in `current` until it is
    // replaced or stopped.
    if ((flags & SND_NOSTOP) && current.buffer != nullptr && SUCCEEDED(current.buffer->GetStatus(&status)) &&
        (status & DSBSTATUS_PLAYING))
      return FALSE;
    // Happens before decoding, so the old sound falls silent even when the new one turns out not
    // to be playable.
    StopCurrent(current);
    const std::optional<PcmSound> pcm = wave ? DecodeWave(*wave) : std::nullopt;
    IDirectSound* device = Device(current);
    if (!pcm || device == nullptr) return FALSE;
    IDirectSoundBuffer* buffer =
        CreateFilledBuffer(*device, pcm->format, pcm->samples.data(), pcm->samples.size(),
                           DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GLOBALFOCUS);
    if (buffer == nullptr) return FALSE;
    if (!async) {
      ended = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      NotifyOnStop(*buffer, ended);
    }
    // Looping is dropped for a synchronous call, whose caller waits for the sound to end.
    buffer->Play(0, 0, async && (flags & SND_LOOP) ? DSBPLAY_LOOPING : 0);
    current.buffer = buffer;
    generation = ++current.generation;
  }
  if (async) return TRUE;
  WaitForSingleObject(ended, INFINITE);
  CloseHandle(ended);
  std::lock_guard<std::mutex> guard(SoundMutex());
  // A newer sound has a higher generation and must not be cut off here. If the sound was merely
  // stopped, the number still matches but the buffer is null, and StopCurrent does nothing.
  if (Current().generation == generation) StopCurrent(Current());
  return TRUE;
}

}  // namespace

BOOL PlaySoundA(const char* sound, HMODULE, DWORD flags) {
  if (sound == nullptr) {
    std::lock_guard<std::mutex> guard(SoundMutex());
    StopCurrent(Current());
    return TRUE;
  }
  if (flags & SND_MEMORY) return FALSE;
  // A file that cannot be read arrives as an empty optional, which still stops the current sound
  // before the call fails.
  return Play(ReadWaveFile(sound), flags);
}

BOOL PlaySoundMemory(const void* image, SIZE_T size, DWORD flags) {
  if (image == nullptr) return PlaySoundA(nullptr, 0, flags);
  return Play(ReadWaveImage(image, size), flags);
}
