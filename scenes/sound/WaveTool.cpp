/*
 * Parses a wave image, picks a PCM format to suit its own, converts the samples and wraps them in
 * a new image; a failed parse or conversion yields nothing.
 */
#include "scenes/sound/WaveTool.h"

#include "platform/audio/decoders/PcmConversion.h"
#include "platform/audio/wave/WaveFile.h"

std::optional<std::vector<BYTE>> ConvertWaveToPcm(const void* image, std::size_t size) {
  const std::optional<WaveImage> wave = ReadWaveImage(image, size);
  if (!wave) return std::nullopt;
  const WaveFormat target = SuggestPcmFormat(wave->format);
  std::vector<BYTE> samples;
  if (!ConvertToPcm(wave->format, wave->data.data(), wave->data.size(), target, samples)) return std::nullopt;
  return WriteWaveImage(target, samples.data(), samples.size());
}
