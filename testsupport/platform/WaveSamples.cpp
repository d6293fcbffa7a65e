/*
 * Makes sound data for tests: constant and sine PCM, wave images, MP3 streams with a matching
 * format, and global memory blocks holding such bytes. Samples are signed 16-bit and interleaved
 * by channel, and a frame is one sample for each channel. Bytes16 and Samples16 convert between
 * samples and their little-endian bytes, and the constant signals are built on the former.
 */
#include "testsupport/platform/WaveSamples.h"

#include <lame/lame.h>

#include <cmath>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

namespace wavesamples {

std::vector<BYTE> Bytes16(const std::vector<std::int16_t>& samples) {
  std::vector<BYTE> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) le::Put16(&bytes[2 * i], std::uint16_t(samples[i]));
  return bytes;
}

// Two bytes make a sample; an odd last byte is ignored, so 5 bytes give 2 samples.
std::vector<std::int16_t> Samples16(const std::vector<BYTE>& bytes) {
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = le::GetI16(&bytes[2 * i]);
  return samples;
}

std::vector<BYTE> ConstantPcm16(std::size_t frames, WORD channels, std::int16_t value) {
  return Bytes16(std::vector<std::int16_t>(frames * channels, value));
}

std::vector<BYTE> ConstantWave(std::size_t frames, WORD channels, DWORD rate, std::int16_t value) {
  const std::vector<BYTE> data = ConstantPcm16(frames, channels, value);
  return WriteWaveImage(PcmFormat(channels, rate, 16), data.data(), data.size());
}

// Each channel gets the same value. The amplitude is in sample units and must stay within 32767 to
// fit; at 8000 frames a second, a 1000 Hz tone peaks at frame 2.
std::vector<std::int16_t> Sine(std::size_t frames, WORD channels, DWORD rate, double hz, double amplitude) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i)
    for (WORD c = 0; c < channels; ++c)
      samples.push_back(std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * double(i) / rate))));
  return samples;
}

std::vector<BYTE> EncodeMp3(const std::vector<std::int16_t>& samples, WORD channels, DWORD rate) {
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, int(rate));
  lame_set_out_samplerate(lame, int(rate));
  lame_set_num_channels(lame, channels);
  lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame, 64);
  // Without the tag frame the stream holds encoded audio only.
  lame_set_bWriteVbrTag(lame, 0);
  // Applies the settings above, so it has to follow them and precede the encoding.
  lame_init_params(lame);
  const int frames = int(samples.size() / channels);
  // LAME's worst case is 1.25 bytes a frame plus 7200; this reserves double, 17280 bytes for 1152
  // frames.
  std::vector<BYTE> out(std::size_t(1.25 * frames + 7200) * 2);
  std::vector<std::int16_t> copy(samples);
  // Mono input serves as both left and right; stereo goes in interleaved.
  int n = channels == 1
              ? lame_encode_buffer(lame, copy.data(), copy.data(), frames, out.data(), int(out.size()))
              : lame_encode_buffer_interleaved(lame, copy.data(), frames, out.data(), int(out.size()));
  // The flush appends the frames LAME still buffers, right behind the n bytes already written.
  n += lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
  lame_close(lame);
  out.resize(std::size_t(n));
  return out;
}

WaveFormat Mp3Format(WORD channels, DWORD rate) {
  WaveFormat mp3;
  mp3.format.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
  mp3.format.nChannels = channels;
  mp3.format.nSamplesPerSec = rate;
  // The 64 kbit/s that EncodeMp3 sets, in bytes: 8000 a second.
  mp3.format.nAvgBytesPerSec = 64000 / 8;
  mp3.format.nBlockAlign = 1;
  mp3.format.wBitsPerSample = 0;
  // ID 1 (MPEG), padding flags 2, block size, frames per block 1, delay.
  mp3.extra = {1, 0, 2, 0, 0, 0, 0x40, 0x01, 1, 0, 0x71, 0x05};
  mp3.format.cbSize = WORD(mp3.extra.size());
  return mp3;
}

// The block is returned unlocked, and freeing it is left to whoever receives it.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(block)));
  GlobalUnlock(block);
  return block;
}

}  // namespace wavesamples
