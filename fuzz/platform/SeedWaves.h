// Wave images for the seeds of the sound targets, written by the project's
// own wave writer.
#pragma once

#include "fuzz/FuzzSupport.h"
#include "platform/audio/wave/WaveFormat.h"

namespace vxfuzz {

Bytes PcmWave(WORD channels, DWORD rate, WORD bits, std::size_t frames);
Bytes WaveOf(const WaveFormat& format, const Bytes& data);
// The PCM seeds every sound target starts from.
Seeds PcmWaveSeeds();

}  // namespace vxfuzz
