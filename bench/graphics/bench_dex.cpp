// Loading an 800 x 600 24-bit compressed DEX image from memory into a DIB
// object, against inflating the same colour stream alone with zlib's
// uncompress and with libdeflate (the inflater ours uses): against
// libdeflate the ratio is what reading the header, checking the picture and
// building the object add to the inflate itself.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bench/PeerComparison.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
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
      dib.PutPixel(x, y,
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

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kRawSize = kInfoHeaderSize + std::size_t(((24 * kWidth + 31) / 32) * 4) * kHeight;

// One inflater of the colour stream into a buffer of the picture's size;
// false when it fails.
using TInflate = std::function<bool(const BYTE* Stream, std::size_t Size, BYTE* Raw)>;

bool ZlibInflate(const BYTE* Stream, std::size_t Size, BYTE* Raw) {
  uLongf size = kRawSize;
  return uncompress(Raw, &size, Stream, uLong(Size)) == Z_OK && size == kRawSize;
}

bool LibdeflateInflate(const BYTE* Stream, std::size_t Size, BYTE* Raw) {
  static libdeflate_decompressor* const decompressor = libdeflate_alloc_decompressor();
  std::size_t size = 0;
  return libdeflate_zlib_decompress(decompressor, Stream, Size, Raw, kRawSize, &size) == LIBDEFLATE_SUCCESS &&
         size == kRawSize;
}

// Our load against the peer's inflate alone, the pixels of both compared
// first.
bool RegisterLoad(const char* Peer, TInflate Inflate) {
  return peercompare::Register(Peer, "load_dex_800x600_24", [Inflate] {
    const std::vector<BYTE>& image = TestImage();
    const TDexHeader header = ReadDexHeader(image.data());
    const BYTE* stream = image.data() + kDexHeaderSize;
    auto raw = std::make_shared<std::vector<BYTE>>(kRawSize);
    peercompare::TComparison comparison;
    std::unique_ptr<TDibBaseObj> object(DibObjectFromBuffer(image.data(), image.size()));
    if (!object || !Inflate(stream, header.ColorSize, raw->data()) ||
        std::memcmp(object->DibData, raw->data() + kInfoHeaderSize, kRawSize - kInfoHeaderSize) != 0)
      comparison.Mismatch = "the pixels loaded differ from the stream inflated";
    comparison.Ours = [&image] {
      TDibBaseObj* loaded = DibObjectFromBuffer(image.data(), image.size());
      benchmark::DoNotOptimize(loaded->DibData);
      delete loaded;
    };
    comparison.Peer = [=] {
      Inflate(stream, header.ColorSize, raw->data());
      benchmark::DoNotOptimize(raw->data());
    };
    return comparison;
  });
}

const bool kZlib = RegisterLoad("zlib", ZlibInflate);
const bool kLibdeflate = RegisterLoad("libdeflate", LibdeflateInflate);

}  // namespace
