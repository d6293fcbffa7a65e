#include "platform/audio/wave/WaveFormat.h"

#include "platform/base/ByteOrder.h"

bool ReadWaveFormat(const BYTE* bytes, std::size_t size, WaveFormat& out) {
  if (size < kPcmFormatSize) return false;
  WAVEFORMATEX& f = out.format;
  f.wFormatTag = le::Get16(bytes);
  f.nChannels = le::Get16(bytes + 2);
  f.nSamplesPerSec = le::Get32(bytes + 4);
  f.nAvgBytesPerSec = le::Get32(bytes + 8);
  f.nBlockAlign = le::Get16(bytes + 12);
  f.wBitsPerSample = le::Get16(bytes + 14);
  f.cbSize = 0;
  out.extra.clear();
  if (size >= kWaveFormatExSize) {
    const std::size_t held = size - kWaveFormatExSize;
    const std::size_t extra = le::Get16(bytes + 16) < held ? le::Get16(bytes + 16) : held;
    out.extra.assign(bytes + kWaveFormatExSize, bytes + kWaveFormatExSize + extra);
    f.cbSize = WORD(extra);
  }
  return true;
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
  pcm.format.nBlockAlign = WORD(bitsPerSample / 8 * channels);
  pcm.format.nAvgBytesPerSec = pcm.format.nBlockAlign * samplesPerSec;
  return pcm;
}
