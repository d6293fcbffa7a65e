// Sound buffers made from wave data: the one way every player here turns
// samples into a playing buffer.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/audio/buffers/DirectSound.h"
#include "platform/audio/wave/WaveFile.h"

struct PcmSound {
  WaveFormat format;
  std::vector<BYTE> samples;
};

// The wave's samples in the PCM format suggested for it; nothing when they
// cannot be converted or no whole sample remains.
std::optional<PcmSound> DecodeWave(const WaveImage& wave);

// A buffer of the PCM format holding the samples; null on failure.
IDirectSoundBuffer* CreateFilledBuffer(IDirectSound& sound, const WaveFormat& pcm, const BYTE* samples,
                                       std::size_t size, DWORD flags);
