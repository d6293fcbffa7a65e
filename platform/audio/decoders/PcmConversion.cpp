/*
 * Turns wave data into 8-bit or 16-bit PCM by way of 16-bit samples. ConvertToPcm checks the two
 * formats, copies the data when the depth already matches, and otherwise has DecodeSamples pick a
 * decoder by format tag and SamplesToPcm write the result at the target's depth. Rate and channel
 * count pass through unchanged.
 */
#include "platform/audio/decoders/PcmConversion.h"

#include <cstdint>

#include "platform/audio/decoders/AdpcmDecoders.h"
#include "platform/audio/decoders/Mp3Decoder.h"
#include "platform/base/ByteOrder.h"

namespace {

// The block alignment must agree with depth and channels, 16 / 8 * 2 = 4 for 16-bit stereo, since
// later steps cut the data by it.
bool IsPcmOf8Or16(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
         f.nBlockAlign == f.wBitsPerSample / 8 * f.nChannels;
}

// 8-bit PCM is unsigned around 128, 16-bit PCM signed.
bool PcmToSamples(const WaveFormat& source, const BYTE* data, std::size_t size,
                  std::vector<std::int16_t>& out) {
  // Drops a trailing part block: 11 bytes at alignment 4 leave 8.
  const std::size_t bytes = size - size % source.format.nBlockAlign;
  if (source.format.wBitsPerSample == 8) {
    out.reserve(bytes);
    // Maps 128 to 0, 0 to -32768 and 255 to 32512.
    for (std::size_t i = 0; i < bytes; ++i) out.push_back(std::int16_t((int(data[i]) - 128) * 256));
  } else {
    out.reserve(bytes / 2);
    for (std::size_t i = 0; i + 1 < bytes; i += 2) out.push_back(le::GetI16(data + i));
  }
  return true;
}

bool DecodeSamples(const WaveFormat& source, const BYTE* data, std::size_t size,
                   std::vector<std::int16_t>& out) {
  switch (source.format.wFormatTag) {
    case WAVE_FORMAT_PCM:
      return IsPcmOf8Or16(source.format) && PcmToSamples(source, data, size, out);
    case WAVE_FORMAT_IMA_ADPCM:
      return DecodeImaAdpcm(source, data, size, out);
    case WAVE_FORMAT_ADPCM:
      return DecodeMsAdpcm(source, data, size, out);
    case WAVE_FORMAT_MPEGLAYER3:
      return DecodeMp3(source, data, size, out);
    default:
      return false;
  }
}

void SamplesToPcm(const std::vector<std::int16_t>& samples, WORD bits, std::vector<BYTE>& out) {
  out.resize(samples.size() * (bits / 8));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The reverse of the widening in PcmToSamples: -32768 becomes 0, 0 becomes 128 and 32512
    // becomes 255. The low byte of a sample is lost.
    if (bits == 8)
      out[i] = BYTE((samples[i] >> 8) + 128);
    else
      le::Put16(&out[2 * i], std::uint16_t(samples[i]));
  }
}

}  // namespace

WaveFormat SuggestPcmFormat(const WaveFormat& source) {
  const WAVEFORMATEX& f = source.format;
  if (IsPcmOf8Or16(f)) return PcmFormat(f.nChannels, f.nSamplesPerSec, f.wBitsPerSample);
  return PcmFormat(f.nChannels, f.nSamplesPerSec, 16);
}

bool ConvertToPcm(const WaveFormat& source, const BYTE* data, std::size_t size, const WaveFormat& target,
                  std::vector<BYTE>& out) {
  const WAVEFORMATEX& s = source.format;
  const WAVEFORMATEX& t = target.format;
  if (!IsPcmOf8Or16(t) || t.nChannels != s.nChannels || t.nSamplesPerSec != s.nSamplesPerSec) return false;
  // Must come before the remainders by nBlockAlign below, which would divide by zero.
  if (s.nBlockAlign == 0 || s.nChannels == 0) return false;
  if (IsPcmOf8Or16(s) && s.wBitsPerSample == t.wBitsPerSample) {
    out.assign(data, data + (size - size % s.nBlockAlign));
    return true;
  }
  std::vector<std::int16_t> samples;
  if (!DecodeSamples(source, data, size, samples)) return false;
  SamplesToPcm(samples, t.wBitsPerSample, out);
  return true;
}
