// PCM, IMA ADPCM, Microsoft ADPCM and MPEG layer 3 waves.
#include "fuzz/FuzzTargets.h"
#include "fuzz/platform/SeedWaves.h"
#include "platform/base/ByteOrder.h"
#include "testsupport/platform/WaveSamples.h"

namespace vxfuzz {
namespace {

// The size field is taken from extra itself, so the header and the bytes that follow it agree.
WaveFormat Codec(WORD tag, WORD channels, WORD blockAlign, const Bytes& extra) {
  WaveFormat format;
  format.format = {tag, channels, 8000, 4000, blockAlign, 4, WORD(extra.size())};
  format.extra = extra;
  return format;
}

// Samples per block, then the seven standard coefficient pairs.
Bytes MsExtra(WORD samplesPerBlock) {
  // Both values are 16-bit with the low byte first; the 7 must match the number of coefficient
  // pairs appended below.
  Bytes extra = {BYTE(samplesPerBlock), BYTE(samplesPerBlock >> 8), 7, 0};
  const int coefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
  for (const auto& pair : coefs)
    for (int value : pair) extra.insert(extra.end(), {BYTE(value), BYTE(std::uint16_t(value) >> 8)});
  return extra;
}

// Each block is the header padded to blockAlign. Adding b makes the filler differ between blocks;
// a header longer than blockAlign would not be cut, and would shift the blocks after it.
Bytes Blocks(std::size_t count, std::size_t blockAlign, const Bytes& header) {
  Bytes data;
  for (std::size_t b = 0; b < count; ++b) {
    Bytes block = header;
    for (std::size_t i = block.size(); i < blockAlign; ++i) block.push_back(BYTE(i * 37 + b));
    data.insert(data.end(), block.begin(), block.end());
  }
  return data;
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(WaveDecoding)() {
  Seeds seeds = PcmWaveSeeds();
  // A mono block has a 4-byte header holding one sample, then two samples a byte: 1 + (36 - 4) * 2
  // = 57.
  seeds.emplace_back("ima-mono.wav", WaveOf(Codec(0x11, 1, 36, {57, 0}), Blocks(3, 36, {100, 0, 10, 0})));
  // In stereo each channel has its own 4-byte header, so a block holds 1 + (40 - 8) = 33 samples a
  // channel; 0x9C, 0xFF starts the second channel at -100.
  seeds.emplace_back("ima-stereo.wav",
                     WaveOf(Codec(0x11, 2, 40, {33, 0}), Blocks(2, 40, {100, 0, 10, 0, 0x9C, 0xFF, 20, 0})));
  // The 7-byte header holds two samples: 2 + (32 - 7) * 2 = 52.
  seeds.emplace_back("ms-mono.wav",
                     WaveOf(Codec(2, 1, 32, MsExtra(52)), Blocks(3, 32, {0, 16, 0, 100, 0, 50, 0})));
  // The header fields are interleaved by channel and take 14 bytes, which leaves 2 + (30 - 14) =
  // 18 samples a channel. Both predictor indexes, 0 and 2, lie within the seven pairs.
  seeds.emplace_back("ms-stereo.wav",
                     WaveOf(Codec(2, 2, 30, MsExtra(18)),
                            Blocks(2, 30, {0, 2, 16, 0, 20, 0, 100, 0, 0xF9, 0xFF, 50, 0, 0xF7, 0xFF})));
  const auto sine = wavesamples::Sine(1152 * 3, 1, 22050, 440.0, 8000);
  seeds.emplace_back("mp3-mono.wav",
                     WaveOf(wavesamples::Mp3Format(1, 22050), wavesamples::EncodeMp3(sine, 1, 22050)));
  return seeds;
}
