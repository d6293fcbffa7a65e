// Wave images, and the RIFF chunk walk beneath them over any chunk tree.
#include "fuzz/FuzzTargets.h"
#include "platform/audio/wave/Mmio.h"
#include "platform/audio/wave/WaveFile.h"

namespace {

constexpr int kMaxDepth = 8;

// Descends into every chunk below `parent`, and into the forms and lists
// among them, reading a little of each.
void Walk(HMMIO mmio, const MMCKINFO* parent, int depth) {
  MMCKINFO chunk;
  while (mmioDescend(mmio, &chunk, parent, 0) == MMSYSERR_NOERROR) {
    const bool form = chunk.ckid == FOURCC_RIFF || chunk.ckid == FOURCC_LIST;
    if (form && depth < kMaxDepth) {
      Walk(mmio, &chunk, depth + 1);
    } else {
      char head[16];
      mmioRead(mmio, head, sizeof head);
    }
    if (mmioAscend(mmio, &chunk, 0) != MMSYSERR_NOERROR) return;
  }
}

}  // namespace

VX_FUZZ_TARGET(WaveFile)(const std::uint8_t* data, std::size_t size) {
  ReadWaveImage(data, size);
  MMIOINFO info;
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = reinterpret_cast<const char*>(data);
  info.cchBuffer = LONG(size);
  const HMMIO mmio = mmioOpenA(nullptr, &info, MMIO_READ);
  if (mmio == 0) return 0;
  Walk(mmio, nullptr, 0);
  MMCKINFO riff;
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  mmioSeek(mmio, 0, SEEK_SET_MMIO);
  if (mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR) {
    MMCKINFO list;
    list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    mmioDescend(mmio, &list, &riff, MMIO_FINDLIST);
  }
  mmioClose(mmio, 0);
  return 0;
}
