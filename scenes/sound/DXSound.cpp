/*
 * Wraps the DirectSound object and owns the buffers made from it. AddBuffer turns a PCM wave image
 * into a filled buffer and hands out a plain pointer, which stays valid until the buffer leaves
 * the Buffers list. Leaving the list stops and releases it.
 */
#include "scenes/sound/DXSound.h"

#include <algorithm>

#include "platform/audio/buffers/SoundBuffers.h"

namespace {

constexpr DWORD kBufferFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;

}  // namespace

TDirectSoundBuffer::~TDirectSoundBuffer() {
  buffer_->Stop();
  buffer_->Release();
}

bool TDirectSoundBuffer::Play(bool loop) {
  return SUCCEEDED(buffer_->Play(0, 0, loop ? DSBPLAY_LOOPING : 0));
}

void TDirectSoundBuffer::Stop() { buffer_->Stop(); }

bool TDirectSoundBuffer::IsPlaying() const {
  DWORD status = 0;
  // A failed status query counts as not playing, so a started buffer in that state is treated as
  // ended.
  return SUCCEEDED(buffer_->GetStatus(&status)) && (status & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING)) != 0;
}

std::unique_ptr<TDXSound> TDXSound::Create(HWND window) {
  IDirectSound* sound = nullptr;
  if (FAILED(DirectSoundCreate(nullptr, &sound, nullptr))) return nullptr;
  if (FAILED(sound->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
    sound->Release();
    return nullptr;
  }
  return std::unique_ptr<TDXSound>(new TDXSound(sound));
}

TDXSound::~TDXSound() {
  // Emptied by hand because members are destroyed only after this body, when the DirectSound
  // object would already have been released.
  Buffers.clear();
  sound_->Release();
}

TDirectSoundBuffer* TDXSound::AddBuffer(const std::vector<BYTE>& pcmImage) {
  const std::optional<WaveImage> wave = ReadWaveImage(pcmImage.data(), pcmImage.size());
  if (!wave) return nullptr;
  IDirectSoundBuffer* buffer =
      CreateFilledBuffer(*sound_, wave->format, wave->data.data(), wave->data.size(), kBufferFlags);
  if (buffer == nullptr) return nullptr;
  Buffers.push_back(std::make_unique<TDirectSoundBuffer>(buffer));
  return Buffers.back().get();
}

void TDXSound::FreeBuffer(TDirectSoundBuffer* buffer) {
  auto it = std::find_if(Buffers.begin(), Buffers.end(), [&](const auto& b) { return b.get() == buffer; });
  if (it != Buffers.end()) Buffers.erase(it);
}

void TDXSound::FreeEndedLooseBuffers() {
  // The Started test spares a buffer that was added but has not been played yet.
  std::erase_if(Buffers,
                [](const auto& b) { return b->Manager == nullptr && b->Started && !b->IsPlaying(); });
}

bool TDXSound::Contains(const TDirectSoundBuffer* buffer) const {
  return std::any_of(Buffers.begin(), Buffers.end(), [&](const auto& b) { return b.get() == buffer; });
}
