/*
 * Synthesizes a short piece and reads it back as a wave, checking the format, the exact length,
 * the loudness of the first note and the silence of the rest.
 */
#include "tools/contentbuild/MusicBuild.h"

#include <gtest/gtest.h>

#include "platform/audio/wave/WaveFile.h"
#include "platform/base/ByteOrder.h"

namespace contentbuild {
namespace {

TEST(MusicBuild, PieceIsPcmOfItsLength) {
  const TPieceSource piece{"M", 120, {{440, 1}, {0, 2}, {261.63, 1}}};  // 4 beats of half a second
  const std::vector<BYTE> bytes = SynthesizePiece(piece);
  const auto wave = ReadWaveImage(bytes.data(), bytes.size());
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->format.format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(wave->format.format.nChannels, 1);
  EXPECT_EQ(wave->format.format.nSamplesPerSec, kMusicRate);
  EXPECT_EQ(wave->format.format.wBitsPerSample, 16);
  // Four beats at 120 a minute last 2 seconds, with 2 bytes to a sample.
  ASSERT_EQ(wave->data.size(), 2u * 2 * kMusicRate);
  auto sample = [&](std::size_t i) { return le::GetI16(wave->data.data() + 2 * i); };
  int loudest = 0;
  // The first beat ends after kMusicRate / 2 samples, where the rest begins.
  for (std::size_t i = 0; i < kMusicRate / 2; ++i) loudest = std::max(loudest, std::abs(int(sample(i))));
  EXPECT_GT(loudest, 5000);
  // Below 32767 no sample has reached the top of the 16-bit range.
  EXPECT_LT(loudest, 32767);
  for (std::size_t i = kMusicRate / 2; i < 3 * kMusicRate / 2; ++i) ASSERT_EQ(sample(i), 0) << i;  // the rest
  EXPECT_EQ(sample(0), 0);  // each note rises from silence
}

}  // namespace
}  // namespace contentbuild
