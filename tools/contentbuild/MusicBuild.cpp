/*
 * Turns a list of notes into sound. Each note is sampled as a decaying tone and appended to one
 * byte buffer, so notes follow one another in list order without overlap, and the finished buffer
 * is wrapped with its PCM format into a wave image.
 */
#include "tools/contentbuild/MusicBuild.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/wave/WaveFile.h"
#include "platform/base/ByteOrder.h"

namespace contentbuild {

namespace {

constexpr double kLoudness = 0.28 * 32767;
constexpr double kRiseSeconds = 0.01;

void AppendNote(const TNote& note, double secondsPerBeat, std::vector<BYTE>& samples) {
  // The length is cut to whole samples: at tempo 120 a beat lasts 0.5 s, so a one-beat note gives
  // 11025 samples.
  const auto count = static_cast<std::size_t>(note.Beats * secondsPerBeat * kMusicRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / kMusicRate;
    double value = 0;
    // A frequency of zero or less is a rest: the value stays 0, but its samples are still written
    // to keep the time.
    if (note.Frequency > 0) {
      const double phase = 2 * std::numbers::pi * note.Frequency * t;
      const double envelope = std::min(1.0, t / kRiseSeconds) * std::exp(-2.5 * t) *
                              std::min(1.0, double(count - i) / (kRiseSeconds * kMusicRate));
      value = kLoudness * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    BYTE sample[2];
    le::Put16(sample, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
    samples.insert(samples.end(), sample, sample + 2);
  }
}

}  // namespace

std::vector<BYTE> SynthesizePiece(const TPieceSource& Piece) {
  std::vector<BYTE> samples;
  const double secondsPerBeat = 60.0 / Piece.Tempo;
  for (const TNote& note : Piece.Notes) AppendNote(note, secondsPerBeat, samples);
  WaveFormat format{};
  format.format.wFormatTag = WAVE_FORMAT_PCM;
  format.format.nChannels = 1;
  format.format.nSamplesPerSec = kMusicRate;
  format.format.wBitsPerSample = 16;
  format.format.nBlockAlign = 2;
  format.format.nAvgBytesPerSec = kMusicRate * 2;
  return WriteWaveImage(format, samples.data(), samples.size());
}

}  // namespace contentbuild
