// TGA decoding of a 4096 x 4096 32-bit picture, run-length encoded and
// uncompressed, against stb_image; then the KRB load and save of the same
// picture through the image library. Both sides decode into memory that is
// already mapped: ours into a picture made once, stb into an arena made
// once that its allocations are served from, so that page faults of fresh
// 64 MB blocks weigh on neither.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Memory handed out from the front and given back all at once.
class TArena final {
 public:
  explicit TArena(std::size_t size) : memory_(size, std::byte{1}) {}
  void* Allocate(std::size_t size) {
    const std::size_t at = (used_ + kAlignment - 1) / kAlignment * kAlignment;
    if (at + size > memory_.size()) return nullptr;
    used_ = at + size;
    return memory_.data() + at;
  }
  void* Reallocate(void* old, std::size_t oldSize, std::size_t size) {
    void* moved = Allocate(size);
    if (moved != nullptr && old != nullptr) std::memcpy(moved, old, std::min(oldSize, size));
    return moved;
  }
  void Reset() { used_ = 0; }

 private:
  static constexpr std::size_t kAlignment = 64;
  std::vector<std::byte> memory_;
  std::size_t used_ = 0;
};

constexpr int kSide = 4096;
constexpr std::size_t kPixels = std::size_t(kSide) * kSide;

TArena& PeerArena() {
  // The picture and stb's few small blocks beside it.
  static TArena arena(kPixels * 4 + (std::size_t(1) << 20));
  return arena;
}

}  // namespace

#define STBI_MALLOC(size) PeerArena().Allocate(size)
#define STBI_REALLOC_SIZED(old, oldSize, size) PeerArena().Reallocate(old, oldSize, size)
#define STBI_FREE(block) ((void)(block))
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include "bench/PeerComparison.h"
#include "graphics/formats/TgaImage.h"
#include "support/image/ImageLoading.h"
#include "support/image/KrbFile.h"
#include "testsupport/graphics/TgaFiles.h"

namespace {

// Flat blocks of different lengths with a noisy stretch in every row, so
// that the run-length file holds both kinds of packet.
std::vector<std::uint32_t> TestPicture() {
  std::vector<std::uint32_t> pixels(kPixels);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      std::uint32_t& p = pixels[std::size_t(y) * kSide + std::size_t(x)];
      if ((x / 64 + y / 16) % 5 == 0) {
        noise = noise * 1103515245u + 12345u;
        p = 0xFF000000u | (noise >> 8);
      } else {
        p = 0xC0000000u | std::uint32_t((x / (8 + y % 24)) * 0x010203) | std::uint32_t(y / 64) << 16;
      }
    }
  }
  return pixels;
}

// The files store rows bottom-up, as most writers do.
std::vector<std::uint32_t> BottomUp(const std::vector<std::uint32_t>& picture) {
  std::vector<std::uint32_t> rows;
  rows.reserve(picture.size());
  for (int y = kSide - 1; y >= 0; --y)
    rows.insert(rows.end(), picture.begin() + std::ptrdiff_t(y) * kSide,
                picture.begin() + std::ptrdiff_t(y + 1) * kSide);
  return rows;
}

std::vector<BYTE> RunLengthFile() {
  return TgaFile({10, 32, kSide, kSide, 8}, RunLengthPixels(BottomUp(TestPicture()), kSide));
}

std::vector<BYTE> RawFile() { return TgaFile({2, 32, kSide, kSide, 8}, RawPixels(BottomUp(TestPicture()))); }

void DecodeOurs(const std::vector<BYTE>& file, std::uint32_t* pixels) {
  const std::optional<TTgaHeader> header = ReadTgaHeader(file);
  if (header) DecodeTgaPixels(file, *header, pixels, std::size_t(header->Width));
}

stbi_uc* DecodePeer(const std::vector<BYTE>& file) {
  PeerArena().Reset();
  int width = 0, height = 0, channels = 0;
  return stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 4);
}

// stb gives red, green, blue, alpha bytes; ours 0xAARRGGBB.
bool SamePixels(const std::vector<std::uint32_t>& ours, const stbi_uc* peer) {
  if (peer == nullptr) return false;
  for (std::size_t i = 0; i < kPixels; ++i) {
    const stbi_uc* p = peer + i * 4;
    const std::uint32_t argb =
        std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    if (ours[i] != argb) return false;
  }
  return true;
}

bool RegisterDecode(const char* Case, std::vector<BYTE> (*MakeFile)()) {
  return peercompare::Register("stb", Case, [MakeFile] {
    auto file = std::make_shared<const std::vector<BYTE>>(MakeFile());
    auto pixels = std::make_shared<std::vector<std::uint32_t>>(kPixels);
    peercompare::TComparison comparison;
    DecodeOurs(*file, pixels->data());
    if (!SamePixels(*pixels, DecodePeer(*file))) comparison.Mismatch = "the pictures decoded differ";
    comparison.Ours = [file, pixels] {
      DecodeOurs(*file, pixels->data());
      benchmark::DoNotOptimize(pixels->data());
    };
    comparison.Peer = [file] { benchmark::DoNotOptimize(DecodePeer(*file)); };
    return comparison;
  });
}

const bool kRunLength = RegisterDecode("tga_rle_4096", RunLengthFile);
const bool kRaw = RegisterDecode("tga_raw_4096", RawFile);

std::string KrbPath() { return "/tmp/bench-krb-" + std::to_string(getpid()) + ".krb"; }

void BM_KrbSave4096(benchmark::State& state) {
  const std::unique_ptr<TArgbBitmap> picture = DecodeImage(RawFile(), 1);
  const std::string path = KrbPath();
  for (auto _ : state) benchmark::DoNotOptimize(WriteKrbFile(path, *picture));
  std::remove(path.c_str());
}
BENCHMARK(BM_KrbSave4096)->Unit(benchmark::kMillisecond);

void BM_KrbLoad4096(benchmark::State& state) {
  const std::unique_ptr<TArgbBitmap> picture = DecodeImage(RawFile(), 1);
  const std::string path = KrbPath();
  WriteKrbFile(path, *picture);
  const std::unique_ptr<TArgbBitmap> loaded = LoadImageFile(path.c_str(), 2);
  if (!loaded || std::memcmp(loaded->Row(0), picture->Row(0), kPixels * 4) != 0)
    state.SkipWithError("the picture loaded differs from the one saved");
  for (auto _ : state) {
    const std::unique_ptr<TArgbBitmap> again = LoadImageFile(path.c_str(), 2);
    benchmark::DoNotOptimize(again.get());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_KrbLoad4096)->Unit(benchmark::kMillisecond);

}  // namespace
