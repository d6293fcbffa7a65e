/*
 * Converts wave formats between their little-endian bytes and WaveFormat, and builds PCM ones from
 * a layout. Reading goes front to back through a cursor that refuses a body ending within the
 * first 16 bytes; writing appends the 18-byte form followed by the codec's bytes.
 */
#include "platform/audio/wave/WaveFormat.h"

#include <algorithm>

#include "platform/base/ByteOrder.h"
#include "platform/files/ByteCursor.h"

WaveFormat ReadWaveFormat(const BYTE* bytes, std::size_t size) {
  TByteCursor<EWaveFormat, TWaveGuard::Format> in(bytes, size);
  WaveFormat read;
  WAVEFORMATEX& f = read.format;
  f.wFormatTag = in.U16();
  f.nChannels = in.U16();
  f.nSamplesPerSec = in.U32();
  f.nAvgBytesPerSec = in.U32();
  f.nBlockAlign = in.U16();
  f.wBitsPerSample = in.U16();
  // A 16-byte body stops here, leaving extra empty and cbSize 0.
  if (in.Left() >= 2) {
    const std::size_t extra = std::min<std::size_t>(in.U16(), in.Left());
    const BYTE* codec = in.Bytes(extra);
    read.extra.assign(codec, codec + extra);
    f.cbSize = WORD(extra);
  }
  return read;
}

void WriteWaveFormat(const WaveFormat& format, std::vector<BYTE>& out) {
  const WAVEFORMATEX& f = format.format;
  BYTE head[kWaveFormatExSize];
  le::Put16(head, f.wFormatTag);
  le::Put16(head + 2, f.nChannels);
  le::Put32(head + 4, f.nSamplesPerSec);
  le::Put32(head + 8, f.nAvgBytesPerSec);
  le::Put16(head + 12, f.nBlockAlign);
  le::Put16(head + 14, f.wBitsPerSample);
  // The count comes from extra itself, not from cbSize, so it matches the bytes that follow, up to
  // 65535 of them.
  le::Put16(head + 16, WORD(format.extra.size()));
  out.insert(out.end(), head, head + kWaveFormatExSize);
  out.insert(out.end(), format.extra.begin(), format.extra.end());
}

WaveFormat PcmFormat(WORD channels, DWORD samplesPerSec, WORD bitsPerSample) {
  WaveFormat pcm;
  pcm.format.wFormatTag = WAVE_FORMAT_PCM;
  pcm.format.nChannels = channels;
  pcm.format.nSamplesPerSec = samplesPerSec;
  pcm.format.wBitsPerSample = bitsPerSample;
  // 16 bits in 2 channels give 16 / 8 * 2 = 4 bytes, and at 44100 a byte rate of 176400.
  pcm.format.nBlockAlign = WORD(bitsPerSample / 8 * channels);
  pcm.format.nAvgBytesPerSec = pcm.format.nBlockAlign * samplesPerSec;
  return pcm;
}
