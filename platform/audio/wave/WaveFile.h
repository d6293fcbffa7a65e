// RIFF WAVE files and images: the format and the samples of the "data"
// chunk, found by walking the chunks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/wave/Mmio.h"
#include "platform/audio/wave/WaveFormat.h"

struct WaveImage {
  WaveFormat format;
  std::vector<BYTE> data;
};

// Nothing when the form is not RIFF WAVE, the "fmt " chunk is missing or
// shorter than 16 bytes, the format has no channels, no rate or a block
// align of 0, or the "data" chunk is missing or holds fewer bytes than it
// declares; LastRefusal<TWaveGuard>() names which.
std::optional<WaveImage> ReadWave(HMMIO mmio);
std::optional<WaveImage> ReadWaveImage(const void* image, std::size_t size);
std::optional<WaveImage> ReadWaveFile(const std::string& fileName);

// A complete wave file image: RIFF, "fmt " (18 bytes and the extra bytes),
// "data".
std::vector<BYTE> WriteWaveImage(const WaveFormat& format, const BYTE* data, std::size_t size);
