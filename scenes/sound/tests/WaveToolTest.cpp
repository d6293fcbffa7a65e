/*
 * Builds wave images in each supported kind of coding, converts them and checks the PCM result
 * field by field, then checks that damaged or shortened images give nothing. The expected sizes
 * are worked out by hand from the block layouts, except for MP3, where only a lower bound is
 * checked.
 */
#include <gtest/gtest.h>

#include "platform/base/ByteOrder.h"
#include "scenes/sound/WaveTool.h"
#include "testsupport/platform/WaveSamples.h"

namespace {

using wavesamples::Bytes16;

struct Expected {
  WORD channels;
  DWORD rate;
  WORD bits;
  std::size_t dataBytes;
};

void ExpectPcmImage(const std::vector<BYTE>& out, const Expected& e) {
  // 46 bytes come before the samples: 12 for RIFF, size and WAVE, 8 + 18 for the format chunk and
  // 8 for the data chunk's header.
  ASSERT_GE(out.size(), 46u);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 4), "RIFF");
  EXPECT_EQ(le::Get32(&out[4]), out.size() - 8);
  EXPECT_EQ(std::string(out.begin() + 8, out.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le::Get32(&out[16]), 18u);
  EXPECT_EQ(le::Get16(&out[20]), WAVE_FORMAT_PCM);
  EXPECT_EQ(le::Get16(&out[22]), e.channels);
  EXPECT_EQ(le::Get32(&out[24]), e.rate);
  EXPECT_EQ(le::Get32(&out[28]), e.rate * e.channels * e.bits / 8);
  EXPECT_EQ(le::Get16(&out[32]), e.channels * e.bits / 8);
  EXPECT_EQ(le::Get16(&out[34]), e.bits);
  EXPECT_EQ(le::Get16(&out[36]), 0);
  EXPECT_EQ(std::string(out.begin() + 38, out.begin() + 42), "data");
  EXPECT_EQ(le::Get32(&out[42]), e.dataBytes);
}

TEST(WaveTool, ConvertsEveryFormatTheContentUses) {
  const std::vector<BYTE> eight = {0x80, 0x90, 0x70};
  // Five 16-bit values are 10 bytes; stereo frames take 4, so two whole frames, 8 bytes, remain.
  const auto sixteen = Bytes16({1, 2, 3, 4, 5});
  WaveFormat ima;
  ima.format = {WAVE_FORMAT_IMA_ADPCM, 1, 8000, 4000, 8, 4, 0};
  // The 4-byte block header holds the first sample and the other 4 bytes hold eight 4-bit codes: 9
  // samples, 18 bytes.
  const std::vector<BYTE> imaBlock = {0xE8, 0x03, 0, 0, 0x44, 0x0C, 0x07, 0x00};
  WaveFormat ms;
  ms.format = {WAVE_FORMAT_ADPCM, 1, 11025, 5000, 10, 4, 8};
  ms.extra = {8, 0, 1, 0, 0, 1, 0, 0};
  // The 7-byte mono header holds two samples and the 3 bytes after it hold six codes: 8 samples,
  // 16 bytes.
  const std::vector<BYTE> msBlock = {0, 16, 0, 100, 0, 50, 0, 0x12, 0xF4, 0x80};
  const auto mp3 = wavesamples::EncodeMp3(wavesamples::Sine(2205, 2, 22050, 441, 8000), 2, 22050);
  struct Case {
    const char* what;
    WaveFormat format;
    std::vector<BYTE> data;
    Expected expected;
  } cases[] = {
      {"8-bit PCM stays 8-bit", PcmFormat(1, 11025, 8), eight, {1, 11025, 8, 3}},
      {"16-bit stereo PCM, part frame dropped", PcmFormat(2, 44100, 16), sixteen, {2, 44100, 16, 8}},
      {"IMA ADPCM", ima, imaBlock, {1, 8000, 16, 18}},
      {"Microsoft ADPCM", ms, msBlock, {1, 11025, 16, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto image = WriteWaveImage(c.format, c.data.data(), c.data.size());
    const auto out = ConvertWaveToPcm(image.data(), image.size());
    ASSERT_TRUE(out);
    ExpectPcmImage(*out, c.expected);
  }
  // Layer 3 states 0 bits per sample; it plays as 16-bit at its own rate.
  const auto image = WriteWaveImage(wavesamples::Mp3Format(2, 22050), mp3.data(), mp3.size());
  const auto out = ConvertWaveToPcm(image.data(), image.size());
  ASSERT_TRUE(out);
  ASSERT_GE(out->size(), 46u);
  // The data length is taken from the result itself, as the codec may pad; the next check asks for
  // at least the 2205 encoded stereo frames of 4 bytes, 8820 bytes.
  ExpectPcmImage(*out, {2, 22050, 16, le::Get32(&(*out)[42])});
  EXPECT_GE(le::Get32(&(*out)[42]), 2205u * 4);
}

TEST(WaveTool, FailsOnDamagedImages) {
  const auto good = wavesamples::ConstantWave(8, 1, 8000, 10);
  auto zeroAlign = good;
  // Offset 32 is the block align in the format chunk.
  le::Put16(&zeroAlign[32], 0);
  const std::vector<BYTE> cut(good.begin(), good.end() - 1);
  const std::vector<BYTE> garbage(64, 0x3C);
  for (const std::vector<BYTE>* image :
       std::initializer_list<const std::vector<BYTE>*>{&zeroAlign, &cut, &garbage})
    EXPECT_FALSE(ConvertWaveToPcm(image->data(), image->size()));
  // Each shorter prefix, the empty one included, must fail; the whole image passing shows that the
  // cut is the cause.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(ConvertWaveToPcm(good.data(), n)) << n;
  EXPECT_TRUE(ConvertWaveToPcm(good.data(), good.size()));
}

}  // namespace
