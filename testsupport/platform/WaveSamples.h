// Small wave files made by the tests themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wave/WaveFile.h"

namespace wavesamples {

std::vector<BYTE> Bytes16(const std::vector<std::int16_t>& samples);
std::vector<std::int16_t> Samples16(const std::vector<BYTE>& bytes);
// `frames` frames of 16-bit PCM whose every sample is `value`.
std::vector<BYTE> ConstantPcm16(std::size_t frames, WORD channels, std::int16_t value);
// A complete 16-bit PCM wave image of constant samples.
std::vector<BYTE> ConstantWave(std::size_t frames, WORD channels, DWORD rate, std::int16_t value);
// A sine of `hz` at `rate`, both channels alike.
std::vector<std::int16_t> Sine(std::size_t frames, WORD channels, DWORD rate, double hz, double amplitude);
// MPEG layer 3 frames of the samples, made with the LAME encoder.
std::vector<BYTE> EncodeMp3(const std::vector<std::int16_t>& samples, WORD channels, DWORD rate);
// The format a wave file states for MPEG layer 3: 0 bits per sample.
WaveFormat Mp3Format(WORD channels, DWORD rate);
// A movable global memory block holding a copy of the bytes.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes);

}  // namespace wavesamples
