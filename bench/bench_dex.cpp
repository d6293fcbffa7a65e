// Loading an 800 x 600 24-bit compressed DEX image from memory into a DIB
// object, against zlib's own uncompress of the same colour stream: the ratio
// is what reading the header, checking the picture and building the object
// add to the inflate itself.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "graphics/formats/DexImage.h"
#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"

namespace {

constexpr LONG kWidth = 800;
constexpr LONG kHeight = 600;

// A picture with the smooth areas and fine detail of a lesson illustration:
// gradients with a little noise, so that deflate has real work to do.
std::vector<BYTE> DexOfTestPicture() {
  TDib24Bits dib;
  dib.SetSize(kWidth, kHeight);
  std::uint32_t seed = 2024;
  for (LONG y = 0; y < kHeight; ++y) {
    for (LONG x = 0; x < kWidth; ++x) {
      seed = seed * 1664525 + 1013904223;
      const BYTE noise = BYTE((seed >> 24) & 7);
      dib.PutPixel(
          x, y,
          RGB(BYTE(x * 255 / kWidth + noise), BYTE(y * 255 / kHeight), BYTE((x + y) / 6 + noise)));
    }
  }
  std::vector<BYTE> buffer(GetDEXSize(dib.Handle, 0));
  buffer.resize(SaveDibExToBuffer(buffer.data(), buffer.size(), dib.Handle, 0));
  return buffer;
}

const std::vector<BYTE>& TestImage() {
  static const std::vector<BYTE> image = DexOfTestPicture();
  return image;
}

void OursLoadDex(benchmark::State& state) {
  const std::vector<BYTE>& image = TestImage();
  for (auto _ : state) {
    TDibBaseObj* object = DibObjectFromBuffer(image.data(), image.size());
    benchmark::DoNotOptimize(object->DibData);
    delete object;
  }
}

void PeerZlibUncompress(benchmark::State& state) {
  const std::vector<BYTE>& image = TestImage();
  const TDexHeader header = ReadDexHeader(image.data());
  const BYTE* stream = image.data() + kDexHeaderSize;
  const uLong rawSize = 40 + uLong(((24 * kWidth + 31) / 32) * 4) * kHeight;
  std::vector<BYTE> raw(rawSize);
  for (auto _ : state) {
    uLongf size = rawSize;
    if (uncompress(raw.data(), &size, stream, header.ColorSize) != Z_OK)
      state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(raw.data());
  }
}

}  // namespace

BENCHMARK(OursLoadDex)->Name("ours:load_dex_800x600_24")->Unit(benchmark::kMillisecond);
BENCHMARK(PeerZlibUncompress)->Name("peer:zlib:load_dex_800x600_24")->Unit(benchmark::kMillisecond);
