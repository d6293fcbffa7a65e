#include "platform/audio/decoders/AdpcmDecoders.h"

#include <algorithm>
#include <limits>

#include "platform/base/ByteOrder.h"

namespace {

std::int16_t Clamp16(int value) { return std::int16_t(std::clamp(value, -32768, 32767)); }

// IMA ADPCM: a block starts, for each channel, with the first sample (i16),
// the step index (u8) and a reserved byte; then groups of 4 bytes per
// channel in turn, each holding 8 samples of that channel, low nibble first.
constexpr int kImaSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexMoves[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaChannel {
  int predictor = 0;
  int index = 0;

  std::int16_t Next(int nibble) {
    const int step = kImaSteps[index];
    int diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    predictor = Clamp16((nibble & 8) ? predictor - diff : predictor + diff);
    index = std::clamp(index + kImaIndexMoves[nibble], 0, 88);
    return std::int16_t(predictor);
  }
};

std::size_t SamplesPerBlock(const WaveFormat& source, std::size_t fromLayout) {
  if (source.extra.size() < 2) return fromLayout;
  const std::size_t stated = le::Get16(source.extra.data());
  return stated != 0 && stated < fromLayout ? stated : fromLayout;
}

void DecodeImaBlock(const BYTE* block, std::size_t channels, std::size_t samplesPerBlock,
                    std::vector<std::int16_t>& out) {
  const std::size_t first = out.size();
  out.resize(first + samplesPerBlock * channels);
  std::int16_t* samples = out.data() + first;
  std::vector<ImaChannel> state(channels);
  for (std::size_t c = 0; c < channels; ++c) {
    state[c].predictor = le::GetI16(block + 4 * c);
    state[c].index = std::min<int>(block[4 * c + 2], 88);
    samples[c] = std::int16_t(state[c].predictor);
  }
  const BYTE* groups = block + 4 * channels;
  for (std::size_t s = 1; s < samplesPerBlock; s += 8) {
    for (std::size_t c = 0; c < channels; ++c) {
      const BYTE* group = groups + ((s - 1) / 8 * channels + c) * 4;
      for (std::size_t k = 0; k < 8 && s + k < samplesPerBlock; ++k) {
        const int nibble = (k & 1) ? group[k / 2] >> 4 : group[k / 2] & 0x0F;
        samples[(s + k) * channels + c] = state[c].Next(nibble);
      }
    }
  }
}

// Microsoft ADPCM: the codec's extra bytes hold the samples per block, the
// coefficient count and pairs of i16 coefficients. A block starts with, per
// channel, a coefficient index (u8), then the delta, the newer sample and the
// older sample (i16 each, one array per field); the older header sample is
// played first, then the newer, then nibbles high-first, alternating channels.
constexpr int kMsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                   768, 614, 512, 409, 307, 230, 230, 230};

// The step grows by up to three times a nibble; past this bound every
// nibble but 0 saturates the sample anyway, so the bound only keeps the
// arithmetic in range.
constexpr std::int64_t kMsMaxDelta = std::numeric_limits<std::int32_t>::max();

struct MsChannel {
  std::int64_t coef1 = 0;
  std::int64_t coef2 = 0;
  std::int64_t delta = 0;
  std::int64_t sample1 = 0;
  std::int64_t sample2 = 0;

  std::int16_t Next(int nibble) {
    const std::int64_t predicted = (sample1 * coef1 + sample2 * coef2) >> 8;
    const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    const std::int64_t sample = std::clamp<std::int64_t>(predicted + signedNibble * delta, -32768, 32767);
    sample2 = sample1;
    sample1 = sample;
    delta = std::clamp<std::int64_t>((kMsAdaptation[nibble] * delta) >> 8, 16, kMsMaxDelta);
    return std::int16_t(sample);
  }
};

bool DecodeMsBlock(const BYTE* block, std::size_t channels, std::size_t samplesPerBlock,
                   const std::vector<std::pair<int, int>>& coefs, std::vector<std::int16_t>& out) {
  std::vector<MsChannel> state(channels);
  for (std::size_t c = 0; c < channels; ++c) {
    const std::size_t predictor = block[c];
    if (predictor >= coefs.size()) return false;
    state[c].coef1 = coefs[predictor].first;
    state[c].coef2 = coefs[predictor].second;
    state[c].delta = le::GetI16(block + channels + 2 * c);
    state[c].sample1 = le::GetI16(block + 3 * channels + 2 * c);
    state[c].sample2 = le::GetI16(block + 5 * channels + 2 * c);
  }
  for (std::size_t c = 0; c < channels; ++c) out.push_back(std::int16_t(state[c].sample2));
  for (std::size_t c = 0; c < channels; ++c) out.push_back(std::int16_t(state[c].sample1));
  const BYTE* nibbles = block + 7 * channels;
  const std::size_t count = (samplesPerBlock - 2) * channels;
  for (std::size_t n = 0; n < count; ++n) {
    const BYTE byte = nibbles[n / 2];
    const int nibble = (n & 1) ? byte & 0x0F : byte >> 4;
    out.push_back(state[n % channels].Next(nibble));
  }
  return true;
}

bool ReadMsCoefficients(const WaveFormat& source, std::vector<std::pair<int, int>>& coefs) {
  if (source.extra.size() < 4) return false;
  const std::size_t count = le::Get16(source.extra.data() + 2);
  if (count == 0 || source.extra.size() < 4 + 4 * count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* pair = source.extra.data() + 4 + 4 * i;
    coefs.emplace_back(le::GetI16(pair), le::GetI16(pair + 2));
  }
  return true;
}

}  // namespace

bool DecodeImaAdpcm(const WaveFormat& source, const BYTE* data, std::size_t size,
                    std::vector<std::int16_t>& out) {
  const std::size_t channels = source.format.nChannels;
  const std::size_t blockAlign = source.format.nBlockAlign;
  if (source.format.wBitsPerSample != 4 || channels == 0) return false;
  if (blockAlign <= 4 * channels || (blockAlign - 4 * channels) % (4 * channels) != 0) return false;
  const std::size_t perBlock = SamplesPerBlock(source, (blockAlign - 4 * channels) * 2 / channels + 1);
  for (std::size_t at = 0; at + blockAlign <= size; at += blockAlign)
    DecodeImaBlock(data + at, channels, perBlock, out);
  return true;
}

bool DecodeMsAdpcm(const WaveFormat& source, const BYTE* data, std::size_t size,
                   std::vector<std::int16_t>& out) {
  const std::size_t channels = source.format.nChannels;
  const std::size_t blockAlign = source.format.nBlockAlign;
  std::vector<std::pair<int, int>> coefs;
  if (source.format.wBitsPerSample != 4 || channels == 0) return false;
  if (blockAlign < 7 * channels || !ReadMsCoefficients(source, coefs)) return false;
  // A block always holds the two header samples of each channel.
  const std::size_t perBlock = SamplesPerBlock(source, (blockAlign - 7 * channels) * 2 / channels + 2);
  if (perBlock < 2) return false;
  for (std::size_t at = 0; at + blockAlign <= size; at += blockAlign)
    if (!DecodeMsBlock(data + at, channels, perBlock, coefs, out)) return false;
  return true;
}
