// Wave data of every format the content uses (PCM, IMA and Microsoft ADPCM,
// MPEG layer 3) decoded to PCM, as every player does.
#include "fuzz/FuzzTargets.h"
#include "platform/audio/buffers/SoundBuffers.h"
#include "platform/audio/decoders/PcmConversion.h"

VX_FUZZ_TARGET(WaveDecoding)(const std::uint8_t* data, std::size_t size) {
  const auto wave = ReadWaveImage(data, size);
  if (!wave) return 0;
  DecodeWave(*wave);
  const WaveFormat& source = wave->format;
  std::vector<BYTE> out;
  ConvertToPcm(source, wave->data.data(), wave->data.size(),
               PcmFormat(source.format.nChannels, source.format.nSamplesPerSec, 8), out);
  return 0;
}
