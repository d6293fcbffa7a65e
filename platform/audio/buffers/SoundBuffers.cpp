/*
 * Turns wave data into PCM samples and puts samples into a new sound buffer: DecodeWave converts,
 * and its result can go to CreateFilledBuffer, whose caller owns the one reference returned.
 */
#include "platform/audio/buffers/SoundBuffers.h"

#include <cstring>

#include "platform/audio/decoders/PcmConversion.h"

std::optional<PcmSound> DecodeWave(const WaveImage& wave) {
  PcmSound pcm;
  pcm.format = SuggestPcmFormat(wave.format);
  if (!ConvertToPcm(wave.format, wave.data.data(), wave.data.size(), pcm.format, pcm.samples))
    return std::nullopt;
  if (pcm.samples.size() < pcm.format.format.nBlockAlign) return std::nullopt;
  return pcm;
}

IDirectSoundBuffer* CreateFilledBuffer(IDirectSound& sound, const WaveFormat& pcm, const BYTE* samples,
                                       std::size_t size, DWORD flags) {
  if (size > DSBSIZE_MAX) return nullptr;
  DSBUFFERDESC description;
  description.dwFlags = flags;
  description.dwBufferBytes = DWORD(size);
  description.lpwfxFormat = &pcm.format;
  IDirectSoundBuffer* buffer = nullptr;
  if (FAILED(sound.CreateSoundBuffer(&description, &buffer, nullptr))) return nullptr;
  void* part1 = nullptr;
  DWORD bytes1 = 0;
  // Locking from offset 0 for the full size cannot wrap, so no second part is asked for and bytes1
  // equals size.
  if (FAILED(buffer->Lock(0, DWORD(size), &part1, &bytes1, nullptr, nullptr, 0))) {
    buffer->Release();
    return nullptr;
  }
  std::memcpy(part1, samples, bytes1);
  buffer->Unlock(part1, bytes1, nullptr, 0);
  return buffer;
}
