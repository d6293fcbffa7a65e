// English words spoken by espeak-ng at build time, as wave file images.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/wave/WaveFormat.h"
#include "platform/base/WinTypes.h"

namespace contentbuild {

// The words as a wave file image with the canonical 44-byte header; throws
// std::runtime_error when espeak-ng cannot be run or gives no sound.
std::vector<BYTE> SpeakWords(const std::string& Words);

// A wave file image whose header is RIFF, a 16-byte "fmt " and "data"
// (44 bytes); for PCM formats.
std::vector<BYTE> CanonicalWaveImage(const WaveFormat& Format, const std::vector<BYTE>& Samples);

}  // namespace contentbuild
