/*
 * Turns a format and data bytes into wave images; PcmWave fills the data itself, while WaveOf also
 * takes encoded data from a caller.
 */
#include "fuzz/platform/SeedWaves.h"

#include <cmath>

#include "platform/audio/wave/WaveFile.h"
#include "platform/base/ByteOrder.h"

namespace vxfuzz {

Bytes WaveOf(const WaveFormat& format, const Bytes& data) {
  return WriteWaveImage(format, data.data(), data.size());
}

// A rising ramp, so that the samples are not all alike.
Bytes PcmWave(WORD channels, DWORD rate, WORD bits, std::size_t frames) {
  const WaveFormat format = PcmFormat(channels, rate, bits);
  // nBlockAlign is the size of one frame over all channels: 64 frames of 16-bit stereo take 64 * 4
  // = 256 bytes.
  Bytes data(frames * format.format.nBlockAlign);
  // The ramp wraps at a byte: byte 36 is 252 and byte 37 is 259 - 256 = 3.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = BYTE(i * 7);
  return WaveOf(format, data);
}

Seeds PcmWaveSeeds() {
  return {{"mono8.wav", PcmWave(1, 11025, 8, 64)},
          {"stereo16.wav", PcmWave(2, 22050, 16, 64)},
          {"mono16-fast.wav", PcmWave(1, 96000, 16, 3)}};
}

}  // namespace vxfuzz
