// Decoders of the two ADPCM wave formats into 16-bit samples, channels
// interleaved. Only whole blocks are decoded; a trailing part block is
// dropped. False when the format is not decodable or a block is damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/wave/WaveFormat.h"

bool DecodeImaAdpcm(const WaveFormat& source, const BYTE* data, std::size_t size,
                    std::vector<std::int16_t>& out);
bool DecodeMsAdpcm(const WaveFormat& source, const BYTE* data, std::size_t size,
                   std::vector<std::int16_t>& out);
