/*
 * Puts reference-counted sound buffers in front of the mixer's voices: a buffer owns one Voice and
 * changes its playing state under the mixer's mutex, which Mixer::Render also holds. Samples get
 * in through Lock, which hands out a copy, and Unlock, which writes it back; Play and Stop add the
 * voice to the mix or take it out. The notification object is part of its buffer and counts
 * references there, so holding either keeps both alive. Buffers hold no reference to the device
 * that made them.
 */
#include "platform/audio/buffers/DirectSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

using vxaudio::Mixer;

namespace {

std::mutex& MixMutex() { return Mixer::Instance().Mutex(); }

// The block alignment must match exactly, 16 / 8 * 2 = 4 for 16-bit stereo, because frames are
// found by it and cursors are divided by it. More than two channels pass; ReadFrame then takes the
// first two.
bool IsPlayablePcm(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
         f.nChannels >= 1 && f.nBlockAlign == f.wBitsPerSample / 8 * f.nChannels &&
         f.nSamplesPerSec >= DSBFREQUENCY_MIN && f.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

// Hundredths of a decibel as a factor of kUnityGain.
int Gain(LONG hundredthsOfDecibel) {
  // Twenty decibels are a factor of ten in amplitude, hence the 2000: -2000 gives 0.1 * 65536,
  // rounded to 6554, and 0 gives exactly kUnityGain.
  return int(std::lround(std::pow(10.0, hundredthsOfDecibel / 2000.0) * vxaudio::kUnityGain));
}

}  // namespace

ULONG IDirectSoundNotify::AddRef() { return buffer_.AddRef(); }
ULONG IDirectSoundNotify::Release() { return buffer_.Release(); }

HRESULT IDirectSoundNotify::SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) {
  if (count > 0 && positions == nullptr) return DSERR_INVALIDPARAM;
  vxaudio::Voice& voice = buffer_.voice_;
  std::lock_guard<std::mutex> guard(MixMutex());
  if (voice.playing) return DSERR_INVALIDCALL;
  const DWORD size = DWORD(voice.data.size());
  // All offsets are checked before anything is replaced, so a rejected call leaves the old
  // positions in force.
  for (DWORD i = 0; i < count; ++i)
    if (positions[i].dwOffset != DSBPN_OFFSETSTOP && positions[i].dwOffset >= size) return DSERR_INVALIDPARAM;
  voice.notifyAt.clear();
  voice.notifyOnStop.clear();
  for (DWORD i = 0; i < count; ++i) {
    if (positions[i].dwOffset == DSBPN_OFFSETSTOP)
      voice.notifyOnStop.push_back(positions[i].hEventNotify);
    else
      voice.notifyAt.push_back({positions[i].dwOffset, positions[i].hEventNotify});
  }
  // NotifyPassed walks the list with one index and needs ascending offsets; equal ones keep the
  // caller's order.
  std::stable_sort(voice.notifyAt.begin(), voice.notifyAt.end(),
                   [](const auto& a, const auto& b) { return a.offset < b.offset; });
  // Setting the cursor to where it stands recomputes nextNotify for the new list: with the cursor
  // at 8 and offsets 0, 4 and 8, the next to fire is 8.
  voice.SetPlayCursor(voice.PlayCursor());
  return DS_OK;
}

IDirectSoundBuffer::IDirectSoundBuffer(DWORD flags, const WAVEFORMATEX& format, DWORD bytes) : flags_(flags) {
  voice_.format = format;
  // Unsigned 8-bit samples rest at 0x80, 16-bit ones at zero.
  voice_.data.assign(bytes, format.wBitsPerSample == 8 ? 0x80 : 0x00);
  voice_.frames = bytes / format.nBlockAlign;
}

IDirectSoundBuffer::~IDirectSoundBuffer() = default;

ULONG IDirectSoundBuffer::AddRef() { return ++references_; }

ULONG IDirectSoundBuffer::Release() {
  const ULONG left = --references_;
  if (left == 0) {
    {
      // The mixer keeps a bare pointer to the voice, so the voice has to leave the mix before the
      // delete. Clearing the stop events first keeps this Stop from signalling them.
      std::lock_guard<std::mutex> guard(MixMutex());
      voice_.notifyOnStop.clear();
      Mixer::Instance().Stop(voice_);
    }
    delete this;
  }
  return left;
}

HRESULT IDirectSoundBuffer::QueryNotify(IDirectSoundNotify** notify) {
  if (notify == nullptr) return DSERR_INVALIDPARAM;
  *notify = nullptr;
  if (!(flags_ & DSBCAPS_CTRLPOSITIONNOTIFY)) return DSERR_CONTROLUNAVAIL;
  AddRef();
  *notify = &notify_;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFormat(WAVEFORMATEX* format) {
  if (format == nullptr) return DSERR_INVALIDPARAM;
  *format = voice_.format;
  return DS_OK;
}

// Hands out a copy, so the mixer goes on playing the old bytes until Unlock. A range past the end
// wraps to the start as a second part: 30 bytes at offset 80 of a 100-byte buffer give 20 bytes,
// then 10 from offset 0. Both parts lie back to back in locked_, and one lock can be open at a
// time.
HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                                 DWORD* bytes2, DWORD flags) {
  if (part1 == nullptr || bytes1 == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  const DWORD size = DWORD(voice_.data.size());
  if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
  if (flags & DSBLOCK_FROMWRITECURSOR) offset = voice_.PlayCursor();
  if (isLocked_ || offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  const DWORD first = std::min(bytes, size - offset);
  // A wrapping range needs somewhere to report its second part; failing here leaves the buffer
  // unlocked.
  if (first < bytes && (part2 == nullptr || bytes2 == nullptr)) return DSERR_INVALIDPARAM;
  locked_.assign(voice_.data.begin() + offset, voice_.data.begin() + offset + first);
  locked_.insert(locked_.end(), voice_.data.begin(), voice_.data.begin() + (bytes - first));
  lockedOffset_ = offset;
  lockedFirst_ = first;
  isLocked_ = true;
  *part1 = locked_.data();
  *bytes1 = first;
  if (part2 != nullptr) *part2 = first < bytes ? locked_.data() + first : nullptr;
  if (bytes2 != nullptr) *bytes2 = bytes - first;
  return DS_OK;
}

// Takes the pointers Lock gave and sizes up to those it gave; bytes beyond the stated sizes keep
// their old content in the voice. A refused call leaves the lock open.
HRESULT IDirectSoundBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
  std::lock_guard<std::mutex> guard(MixMutex());
  if (!isLocked_ || part1 != locked_.data() || bytes1 > lockedFirst_ ||
      bytes2 > locked_.size() - lockedFirst_)
    return DSERR_INVALIDPARAM;
  if (bytes2 > 0 && part2 != locked_.data() + lockedFirst_) return DSERR_INVALIDPARAM;
  std::memcpy(voice_.data.data() + lockedOffset_, locked_.data(), bytes1);
  std::memcpy(voice_.data.data(), locked_.data() + lockedFirst_, bytes2);
  isLocked_ = false;
  // The copy goes with its memory: a buffer filled once holds its samples
  // once.
  locked_ = std::vector<BYTE>();
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD flags) {
  std::lock_guard<std::mutex> guard(MixMutex());
  voice_.looping = (flags & DSBPLAY_LOOPING) != 0;
  // For a voice that is already playing only the looping flag changes, as Start does not add it
  // twice.
  Mixer::Instance().Start(voice_);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  std::lock_guard<std::mutex> guard(MixMutex());
  Mixer::Instance().Stop(voice_);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) {
  std::lock_guard<std::mutex> guard(MixMutex());
  const DWORD cursor = voice_.PlayCursor();
  if (playCursor != nullptr) *playCursor = cursor;
  if (writeCursor != nullptr) *writeCursor = cursor;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD playCursor) {
  std::lock_guard<std::mutex> guard(MixMutex());
  if (playCursor >= voice_.data.size()) return DSERR_INVALIDPARAM;
  // Rounds down to a whole frame: byte 6 of 16-bit stereo becomes 4.
  voice_.SetPlayCursor(playCursor);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
  if (status == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  *status = voice_.playing ? DSBSTATUS_PLAYING | (voice_.looping ? DSBSTATUS_LOOPING : 0) : 0;
  return DS_OK;
}

// Pan only attenuates the side it moves away from. At volume -2000 and pan 2000 the right gain is
// 6554 and the left 6554 * 6554 / 65536 = 655. The product is taken in 64 bits because unity times
// unity is 2^32.
void IDirectSoundBuffer::UpdateGains() {
  const int volume = Gain(volume_);
  voice_.gainLeft = pan_ > 0 ? int(std::int64_t(volume) * Gain(-pan_) / vxaudio::kUnityGain) : volume;
  voice_.gainRight = pan_ < 0 ? int(std::int64_t(volume) * Gain(pan_) / vxaudio::kUnityGain) : volume;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  volume_ = volume;
  UpdateGains();
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* volume) {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  *volume = volume_;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(LONG pan) {
  if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  pan_ = pan;
  UpdateGains();
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetPan(LONG* pan) {
  if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  *pan = pan_;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(DWORD frequency) {
  if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
  if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
    return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  // The position counts source frames, so a new rate goes on from the same spot. Zero is stored as
  // it is and read as the format's own rate.
  voice_.frequency = frequency;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFrequency(DWORD* frequency) {
  if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
  if (frequency == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(MixMutex());
  *frequency = voice_.frequency != 0 ? voice_.frequency : voice_.format.nSamplesPerSec;
  return DS_OK;
}

ULONG IDirectSound::AddRef() { return ++references_; }

ULONG IDirectSound::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND window, DWORD level) {
  if (window == 0 || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  return DS_OK;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                                        void* outer) {
  if (buffer == nullptr) return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  if (description == nullptr || outer != nullptr || description->lpwfxFormat == nullptr)
    return DSERR_INVALIDPARAM;
  if (description->dwFlags & DSBCAPS_PRIMARYBUFFER) return DSERR_INVALIDPARAM;
  const WAVEFORMATEX& format = *description->lpwfxFormat;
  if (!IsPlayablePcm(format)) return DSERR_BADFORMAT;
  const DWORD bytes = description->dwBufferBytes;
  // At least one whole frame is required: the mixer reads the current frame without a bounds check
  // and wraps loops modulo the frame count.
  if (bytes < DSBSIZE_MIN || bytes > DSBSIZE_MAX || bytes < format.nBlockAlign) return DSERR_INVALIDPARAM;
  try {
    *buffer = new IDirectSoundBuffer(description->dwFlags, format, bytes);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  return DS_OK;
}

HRESULT DirectSoundCreate(const void* device, IDirectSound** sound, void* outer) {
  if (sound == nullptr || device != nullptr || outer != nullptr) return DSERR_INVALIDPARAM;
  Mixer::Instance().EnsureOutput();
  *sound = new IDirectSound;
  return DS_OK;
}
