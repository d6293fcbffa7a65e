// MPEG layer 3 frames inside a wave file, decoded to 16-bit samples at the
// rate and channel count the wave format states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/wave/WaveFormat.h"

bool DecodeMp3(const WaveFormat& source, const BYTE* data, std::size_t size, std::vector<std::int16_t>& out);
