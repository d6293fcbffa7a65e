// Conversion of any wave format the content uses into PCM: PCM of 8 or 16
// bits, IMA ADPCM, Microsoft ADPCM and MPEG layer 3.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/wave/WaveFormat.h"

// The PCM format a source is played as: PCM of 8 or 16 bits as it is,
// everything else 16-bit at the source's rate and channel count.
WaveFormat SuggestPcmFormat(const WaveFormat& source);

// Converts the whole blocks of `data` into `target`, a PCM format of 8 or
// 16 bits with the source's rate and channel count. False when the formats
// cannot be converted or the data is damaged; `out` is then unspecified.
bool ConvertToPcm(const WaveFormat& source, const BYTE* data, std::size_t size, const WaveFormat& target,
                  std::vector<BYTE>& out);
