// Wave formats as they stand in "fmt " chunks and as sound buffers take them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/wave/WaveGuard.h"
#include "platform/base/WinTypes.h"

constexpr WORD WAVE_FORMAT_PCM = 0x0001;
constexpr WORD WAVE_FORMAT_ADPCM = 0x0002;
constexpr WORD WAVE_FORMAT_IMA_ADPCM = 0x0011;
constexpr WORD WAVE_FORMAT_MPEGLAYER3 = 0x0055;

// On disk: 16 bytes for PCM ("PCMWAVEFORMAT"), 18 bytes with the extra-byte
// count, then cbSize bytes that belong to the codec.
struct WAVEFORMATEX {
  WORD wFormatTag = 0;
  WORD nChannels = 0;
  DWORD nSamplesPerSec = 0;
  DWORD nAvgBytesPerSec = 0;
  WORD nBlockAlign = 0;
  WORD wBitsPerSample = 0;
  WORD cbSize = 0;
};
constexpr DWORD kPcmFormatSize = 16;
constexpr DWORD kWaveFormatExSize = 18;

// A format with the codec's extra bytes (ADPCM coefficient tables, MPEG
// frame sizes); format.cbSize always equals extra.size().
struct WaveFormat {
  WAVEFORMATEX format;
  std::vector<BYTE> extra;
};

// Reads a "fmt " chunk body of `size` bytes: at least 16; the extra bytes
// are clipped to what the chunk holds. Throws EWaveFormat naming Format
// when the chunk is too short.
WaveFormat ReadWaveFormat(const BYTE* bytes, std::size_t size);
// 18 bytes and the extra bytes.
void WriteWaveFormat(const WaveFormat& format, std::vector<BYTE>& out);

// A PCM format with the given layout; block align and byte rate follow.
WaveFormat PcmFormat(WORD channels, DWORD samplesPerSec, WORD bitsPerSample);
