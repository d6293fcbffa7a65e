/*
 * Checks the conversion of PCM, IMA ADPCM, MS ADPCM and MP3 data to plain PCM, mostly with small
 * blocks whose samples can be worked out by hand. Convert asks SuggestPcmFormat for the target and
 * passes it to ConvertToPcm; ImaFormat and MsFormat build the source headers. The last tests feed
 * in formats and data that must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/audio/decoders/PcmConversion.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

using wavesamples::Bytes16;
using wavesamples::Samples16;

// Only for sources whose suggested target is 16-bit; 8-bit PCM keeps its width and is tested
// directly.
std::vector<std::int16_t> Convert(const WaveFormat& source, const std::vector<BYTE>& data) {
  std::vector<BYTE> out;
  const WaveFormat target = SuggestPcmFormat(source);
  EXPECT_EQ(target.format.wBitsPerSample, 16);
  EXPECT_TRUE(ConvertToPcm(source, data.data(), data.size(), target, out));
  return Samples16(out);
}

WaveFormat ImaFormat(WORD channels, WORD blockAlign) {
  WaveFormat ima;
  ima.format = {WAVE_FORMAT_IMA_ADPCM, channels, 8000, 4000, blockAlign, 4, 0};
  return ima;
}

WaveFormat MsFormat(WORD channels, WORD blockAlign, WORD samplesPerBlock) {
  WaveFormat ms;
  ms.format = {WAVE_FORMAT_ADPCM, channels, 8000, 4000, blockAlign, 4, 0};
  const int coefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
  // The extra bytes hold the samples per block, low byte first, then the number of coefficient
  // pairs, 7, then the pairs.
  ms.extra = {BYTE(samplesPerBlock), BYTE(samplesPerBlock >> 8), 7, 0};
  // Each coefficient is a signed 16-bit value, low byte first: -256 becomes 0x00, 0xFF.
  for (const auto& pair : coefs)
    for (int value : pair) ms.extra.insert(ms.extra.end(), {BYTE(value), BYTE(std::uint16_t(value) >> 8)});
  ms.format.cbSize = WORD(ms.extra.size());
  return ms;
}

TEST(PcmConversion, PcmKeepsItsLayoutAndConvertsBetweenWidths) {
  const WaveFormat pcm8 = PcmFormat(1, 11025, 8);
  EXPECT_EQ(SuggestPcmFormat(pcm8).format.wBitsPerSample, 8);
  std::vector<BYTE> out;
  // 8-bit samples are unsigned around 0x80: 0x90 is 16 above the middle and becomes 16 * 256.
  const std::vector<BYTE> eight = {0x80, 0xFF, 0x00, 0x90};
  ASSERT_TRUE(ConvertToPcm(pcm8, eight.data(), eight.size(), PcmFormat(1, 11025, 16), out));
  EXPECT_EQ(Samples16(out), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 16 * 256}));

  const WaveFormat pcm16 = PcmFormat(2, 48000, 16);
  // Five samples make two stereo frames and a half. Going to 8 bits rounds down: -257 becomes -2,
  // stored as 128 - 2 = 0x7E.
  const auto sixteen = Bytes16({-32768, 32767, 256, -257, 7});
  ASSERT_TRUE(ConvertToPcm(pcm16, sixteen.data(), sixteen.size(), PcmFormat(2, 48000, 8), out));
  EXPECT_EQ(out, (std::vector<BYTE>{0x00, 0xFF, 0x81, 0x7E})) << "the part frame is dropped";
  ASSERT_TRUE(ConvertToPcm(pcm16, sixteen.data(), sixteen.size(), pcm16, out));
  // Two frames of four bytes: the part frame is dropped even when source and target formats are
  // equal.
  EXPECT_EQ(out.size(), 8u);
}

// The header gives the first sample, 0x03E8 = 1000, and step index 0. Nibbles are read low half
// first. The first 4 adds the step 7, giving 1007; the step grows to 9 and the next 4 adds 9 + 1,
// giving 1017. 0xC has the sign bit set and subtracts 11 + 1, giving 1005. One header sample and
// eight nibbles make nine samples.
TEST(PcmConversion, ImaAdpcmMono) {
  const std::vector<BYTE> block = {0xE8, 0x03, 0, 0, 0x44, 0x0C, 0x07, 0x00};
  EXPECT_EQ(Convert(ImaFormat(1, 8), block),
            (std::vector<std::int16_t>{1000, 1007, 1017, 1005, 1006, 1028, 1031, 1033, 1035}));
}

TEST(PcmConversion, ImaAdpcmStereoInterleavesGroupsOfEight) {
  const std::vector<BYTE> block = {0xE8, 0x03, 0, 0, 0x18, 0xFC, 0, 0, 0x44, 0, 0, 0, 0, 0, 0, 0};
  // After the two headers, four bytes for the left channel alternate with four for the right. The
  // right nibbles are all 0 at the smallest step, 7, whose eighth rounds to 0, so that channel
  // stays at -1000.
  const std::vector<std::int16_t> left = {1000, 1007, 1017, 1018, 1019, 1020, 1021, 1021, 1021};
  std::vector<std::int16_t> expected;
  for (std::int16_t s : left) expected.insert(expected.end(), {s, -1000});
  // Two blocks: each starts again from its own header.
  std::vector<BYTE> two = block;
  two.insert(two.end(), block.begin(), block.end());
  auto twice = expected;
  twice.insert(twice.end(), expected.begin(), expected.end());
  EXPECT_EQ(Convert(ImaFormat(2, 16), two), twice);
}

TEST(PcmConversion, MsAdpcmMono) {
  // Coefficient pair 0, delta 16, newer sample 100, older sample 50.
  const std::vector<BYTE> block = {0, 16, 0, 100, 0, 50, 0, 0x12, 0xF4, 0x80};
  // The older header sample comes out first, and the high nibble of a byte before the low one.
  // Pair 0 predicts the newer sample unchanged: 100 + 1 * 16 = 116, then 116 + 2 * 16 = 148.
  // Nibble 4 gives 132 + 64 = 196 and raises the delta to 19, so nibble 8, which means -8, gives
  // 196 - 152 = 44.
  EXPECT_EQ(Convert(MsFormat(1, 10, 8), block),
            (std::vector<std::int16_t>{50, 100, 116, 148, 132, 196, 44, 44}));
}

TEST(PcmConversion, MsAdpcmStereoAlternatesNibbles) {
  // Left: pair 0, delta 16, samples 100/50; right: pair 2 (no prediction),
  // delta 20, samples -7/-9.
  const std::vector<BYTE> block = {0, 2, 16, 0, 20, 0, 100, 0, 0xF9, 0xFF, 50, 0, 0xF7, 0xFF, 0x12};
  // The high nibble belongs to the left channel: 100 + 1 * 16 = 116. The low one belongs to the
  // right, where the prediction is 0: 2 * 20 = 40.
  EXPECT_EQ(Convert(MsFormat(2, 15, 3), block), (std::vector<std::int16_t>{50, -9, 100, -7, 116, 40}));
}

TEST(PcmConversion, MsAdpcmStepGrowingWithoutBoundSaturates) {
  // Largest step, largest nibble on and on: the step would triple past any
  // integer; the samples stay at the top of the range.
  std::vector<BYTE> block(7 + 60, 0x77);
  const BYTE header[] = {0, 0xFF, 0x7F, 0, 0, 0, 0};
  std::copy(std::begin(header), std::end(header), block.begin());
  // 60 bytes hold 120 nibbles, and the header adds two samples: 122.
  const auto samples = Convert(MsFormat(1, WORD(block.size()), 122), block);
  ASSERT_EQ(samples.size(), 122u);
  // The first two samples are the zeros from the header. The third would already be 7 * 32767 and
  // is held at 32767.
  for (std::size_t i = 2; i < samples.size(); ++i) EXPECT_EQ(samples[i], 32767) << i;
}

TEST(PcmConversion, Mp3WithZeroBitsPlaysAs16BitAtItsRate) {
  const auto sine = wavesamples::Sine(22050 / 4, 2, 22050, 441.0, 12000);
  const auto frames = wavesamples::EncodeMp3(sine, 2, 22050);
  const WaveFormat mp3 = wavesamples::Mp3Format(2, 22050);
  const WaveFormat target = SuggestPcmFormat(mp3);
  EXPECT_EQ(target.format.nSamplesPerSec, 22050u);
  EXPECT_EQ(target.format.nChannels, 2);
  EXPECT_EQ(target.format.nBlockAlign, 4);
  const auto decoded = Convert(mp3, frames);
  // The decoder adds the encoder's delay and pads to whole frames.
  ASSERT_GE(decoded.size(), sine.size());
  ASSERT_LE(decoded.size(), sine.size() + 4 * 1152 * 2);
  // 441 Hz at 22050 Hz: one period is 50 frames; count the rising zero
  // crossings of the left channel over 2000 frames in the middle.
  int rising = 0;
  double energy = 0;
  for (std::size_t f = 2000; f < 4000; ++f) {
    // Samples are interleaved, so 2 * f is the left channel of frame f and 2 * f + 2 that of the
    // next. 2000 frames of 50 a period give 40 crossings.
    if (decoded[2 * f] < 0 && decoded[2 * f + 2] >= 0) ++rising;
    energy += double(decoded[2 * f]) * decoded[2 * f];
  }
  EXPECT_NEAR(rising, 40, 1);
  // The root mean square of a sine is its peak over the square root of two, here about 8485. The
  // tolerance leaves room for lossy coding.
  EXPECT_NEAR(std::sqrt(energy / 2000), 12000 / std::sqrt(2.0), 1000);
}

TEST(PcmConversion, RefusesWhatItCannotConvert) {
  std::vector<BYTE> out;
  const std::vector<BYTE> data(64, 0x11);
  WaveFormat alaw;
  alaw.format = {6, 1, 8000, 8000, 1, 8, 0};
  WaveFormat pcm24 = PcmFormat(1, 8000, 24);
  WaveFormat ima3 = ImaFormat(1, 8);
  ima3.format.wBitsPerSample = 3;
  WaveFormat msNoCoefs = MsFormat(1, 10, 8);
  // Keeps the samples per block and the count of 7, but none of the pairs that count promises.
  msNoCoefs.extra.resize(4);
  WaveFormat msBadPair = MsFormat(1, 10, 8);
  // One sample per block: fewer than the two each block header holds.
  WaveFormat msOneSample = MsFormat(1, 7, 1);
  const std::vector<BYTE> headerOnly = {0, 16, 0, 100, 0, 50, 0};
  // The first byte picks coefficient pair 9, while only 0 to 6 exist.
  const std::vector<BYTE> badPair = {9, 16, 0, 100, 0, 50, 0, 0x12, 0xF4, 0x80};
  // The data is held by reference, so the vectors above must outlive the table.
  struct Case {
    const char* what;
    WaveFormat source;
    const std::vector<BYTE>& data;
  } cases[] = {{"A-law", alaw, data},
               {"24-bit PCM", pcm24, data},
               {"3-bit IMA", ima3, data},
               {"MS ADPCM without coefficients", msNoCoefs, data},
               {"MS ADPCM coefficient index out of range", msBadPair, badPair},
               {"MS ADPCM of one sample a block", msOneSample, headerOnly}};
  for (const auto& c : cases)
    EXPECT_FALSE(ConvertToPcm(c.source, c.data.data(), c.data.size(), PcmFormat(1, 8000, 16), out)) << c.what;
  // The channel count is not converted: mono to stereo is refused.
  EXPECT_FALSE(ConvertToPcm(PcmFormat(1, 8000, 16), data.data(), data.size(), PcmFormat(2, 8000, 16), out));
}

TEST(PcmConversion, GarbageMp3DecodesToNothingPlayable) {
  WaveImage wave;
  wave.format = wavesamples::Mp3Format(1, 22050);
  // An MP3 frame starts with eleven set bits, which a run of 0x5A never contains.
  wave.data.assign(500, 0x5A);
  EXPECT_FALSE(DecodeWave(wave));
}

}  // namespace
