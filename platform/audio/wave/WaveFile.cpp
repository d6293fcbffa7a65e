#include "platform/audio/wave/WaveFile.h"

#include <limits>

#include "platform/base/ByteOrder.h"

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');

// The bytes of the file or block from the current position to its end.
std::uint64_t BytesLeft(HMMIO mmio) {
  const LONG at = mmioSeek(mmio, 0, SEEK_CUR_MMIO);
  const LONG end = mmioSeek(mmio, 0, SEEK_END_MMIO);
  if (at < 0 || end < at || mmioSeek(mmio, at, SEEK_SET_MMIO) < 0) return 0;
  return std::uint64_t(end - at);
}

// Reads the whole body of the chunk named `id` below `riff`, throwing
// `missing` when there is none; the walk starts at the first chunk of the
// form, so the order of chunks does not matter. A chunk larger than what is
// left of its form or of the file is refused before anything is allocated
// for it.
std::vector<BYTE> ReadChunk(HMMIO mmio, const MMCKINFO& riff, FOURCC id, TWaveGuard missing) {
  MMCKINFO chunk;
  chunk.ckid = id;
  if (mmioSeek(mmio, LONG(riff.dwDataOffset + 4), SEEK_SET_MMIO) < 0 ||
      mmioDescend(mmio, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
    throw EWaveFormat("no such chunk in the form", missing);
  const std::uint64_t riffEnd = std::uint64_t(riff.dwDataOffset) + riff.cksize;
  const std::uint64_t chunkEnd = std::uint64_t(chunk.dwDataOffset) + chunk.cksize;
  if (chunkEnd > riffEnd || chunk.cksize > BytesLeft(mmio))
    throw EWaveFormat("a chunk past the end of its form or file", TWaveGuard::Cut);
  std::vector<BYTE> body(chunk.cksize);
  if (mmioRead(mmio, reinterpret_cast<char*>(body.data()), LONG(chunk.cksize)) != LONG(chunk.cksize))
    throw EWaveFormat("a chunk that does not read whole", TWaveGuard::Cut);
  return body;
}

bool IsPlayableLayout(const WAVEFORMATEX& f) {
  return f.nChannels != 0 && f.nSamplesPerSec != 0 && f.nBlockAlign != 0;
}

WaveImage ReadImage(HMMIO mmio) {
  if (mmioSeek(mmio, 0, SEEK_SET_MMIO) < 0) throw EWaveFormat("nothing to read", TWaveGuard::Open);
  MMCKINFO riff;
  riff.fccType = kWave;
  if (mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR)
    throw EWaveFormat("no wave form", TWaveGuard::Form);
  WaveImage wave;
  const std::vector<BYTE> format = ReadChunk(mmio, riff, kFmt, TWaveGuard::Format);
  wave.format = ReadWaveFormat(format.data(), format.size());
  if (!IsPlayableLayout(wave.format.format))
    throw EWaveFormat("a format no buffer plays", TWaveGuard::Layout);
  wave.data = ReadChunk(mmio, riff, kData, TWaveGuard::Data);
  return wave;
}

// Reads the wave `mmio` holds, if it holds one, and closes it.
std::optional<WaveImage> ReadAndClose(HMMIO mmio) {
  auto wave = ReadWave(mmio);
  mmioClose(mmio, 0);
  return wave;
}

// The image as a multimedia file; 0 when there is none.
HMMIO OpenImage(const void* image, std::size_t size) {
  if (image == nullptr || size > std::size_t(std::numeric_limits<LONG>::max())) return 0;
  MMIOINFO info;
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = static_cast<const char*>(image);
  info.cchBuffer = LONG(size);
  return mmioOpenA(nullptr, &info, MMIO_READ);
}

}  // namespace

std::optional<WaveImage> ReadWave(HMMIO mmio) {
  TRefusal<TWaveGuard>::Clear();
  return RefusedAs<TWaveGuard>(std::optional<WaveImage>(), [&] { return std::optional(ReadImage(mmio)); });
}

std::optional<WaveImage> ReadWaveImage(const void* image, std::size_t size) {
  return ReadAndClose(OpenImage(image, size));
}

std::optional<WaveImage> ReadWaveFile(const std::string& fileName) {
  return ReadAndClose(mmioOpenA(fileName.c_str(), nullptr, MMIO_READ | MMIO_ALLOCBUF));
}

std::vector<BYTE> WriteWaveImage(const WaveFormat& format, const BYTE* data, std::size_t size) {
  std::vector<BYTE> fmt;
  WriteWaveFormat(format, fmt);
  std::vector<BYTE> out(12 + 8);
  out.reserve(out.size() + fmt.size() + 1 + 8 + size);
  le::Put32(out.data(), FOURCC_RIFF);
  le::Put32(out.data() + 8, kWave);
  le::Put32(out.data() + 12, kFmt);
  le::Put32(out.data() + 16, DWORD(fmt.size()));
  out.insert(out.end(), fmt.begin(), fmt.end());
  if (fmt.size() & 1) out.push_back(0);
  BYTE dataHead[8];
  le::Put32(dataHead, kData);
  le::Put32(dataHead + 4, DWORD(size));
  out.insert(out.end(), dataHead, dataHead + 8);
  out.insert(out.end(), data, data + size);
  if (size & 1) out.push_back(0);
  le::Put32(out.data() + 4, DWORD(out.size() - 8));
  return out;
}
