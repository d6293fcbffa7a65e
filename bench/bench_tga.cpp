// TGA decoding of a 4096 x 4096 32-bit picture, run-length encoded and
// uncompressed, against stb_image: ours and the peer take turns in one
// process, the medians are compared and so are the pixels. Then the KRB
// load and save of the same picture through the image library.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include "graphics/formats/TgaImage.h"
#include "platform/base/FileBytes.h"
#include "support/image/ImageLoading.h"
#include "support/image/KrbFile.h"
#include "testsupport/TgaFiles.h"

namespace {

constexpr int kSide = 4096;
constexpr int kRounds = 11;

// Flat blocks of different lengths with a noisy stretch in every row, so
// that the run-length file holds both kinds of packet.
std::vector<std::uint32_t> TestPicture() {
  std::vector<std::uint32_t> pixels(std::size_t(kSide) * kSide);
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

struct Decoded {
  std::unique_ptr<std::uint32_t[]> ours;
  stbi_uc* peer = nullptr;
  ~Decoded() { stbi_image_free(peer); }
};

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::unique_ptr<std::uint32_t[]> DecodeOurs(const std::vector<BYTE>& file) {
  const std::optional<TTgaHeader> header = ReadTgaHeader(file);
  if (!header) return nullptr;
  std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[std::size_t(header->Width) * header->Height]);
  DecodeTgaPixels(file, *header, pixels.get(), std::size_t(header->Width));
  return pixels;
}

stbi_uc* DecodePeer(const std::vector<BYTE>& file) {
  int width = 0, height = 0, channels = 0;
  return stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 4);
}

// stb gives red, green, blue, alpha bytes; ours 0xAARRGGBB.
bool SamePixels(const std::uint32_t* ours, const stbi_uc* peer) {
  for (std::size_t i = 0; i < std::size_t(kSide) * kSide; ++i) {
    const stbi_uc* p = peer + i * 4;
    const std::uint32_t argb = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    if (ours[i] != argb) return false;
  }
  return true;
}

void Compare(const char* label, const std::vector<BYTE>& file) {
  std::vector<double> ours, peer;
  Decoded last;
  const auto runOurs = [&] {
    last.ours.reset();
    ours.push_back(Milliseconds([&] { last.ours = DecodeOurs(file); }));
  };
  const auto runPeer = [&] {
    stbi_image_free(last.peer);
    peer.push_back(Milliseconds([&] { last.peer = DecodePeer(file); }));
  };
  // Each side's last picture is freed outside its timing; who goes first
  // changes every round.
  for (int round = 0; round < kRounds; ++round) {
    if (round % 2 == 0) {
      runOurs();
      runPeer();
    } else {
      runPeer();
      runOurs();
    }
  }
  const bool same = last.ours && last.peer && SamePixels(last.ours.get(), last.peer);
  std::printf("vs stb %s: ours %.3f ms peer %.3f ms ratio %.3g (outputs %s)\n", label, Median(ours), Median(peer),
              Median(ours) / Median(peer), same ? "equal" : "DIFFER");
}

void KrbFigures(const std::vector<BYTE>& tga) {
  const std::unique_ptr<TArgbBitmap> picture = DecodeImage(tga, 1);
  const std::string path = "/tmp/bench-krb-" + std::to_string(getpid()) + ".krb";
  std::vector<double> saves, loads;
  bool same = true;
  for (int round = 0; round < kRounds; ++round) {
    saves.push_back(Milliseconds([&] { WriteKrbFile(path, *picture); }));
    std::unique_ptr<TArgbBitmap> loaded;
    loads.push_back(Milliseconds([&] { loaded = LoadImageFile(path.c_str(), 2); }));
    same = same && loaded && std::memcmp(loaded->Row(0), picture->Row(0), std::size_t(kSide) * kSide * 4) == 0;
  }
  std::remove(path.c_str());
  std::printf("krb save_4096: %.3f ms\nkrb load_4096: %.3f ms (round trip %s)\n", Median(saves), Median(loads),
              same ? "equal" : "DIFFERS");
}

}  // namespace

int main() {
  const std::vector<std::uint32_t> picture = TestPicture();
  // The files store rows bottom-up, as most writers do.
  std::vector<std::uint32_t> bottomUp;
  bottomUp.reserve(picture.size());
  for (int y = kSide - 1; y >= 0; --y)
    bottomUp.insert(bottomUp.end(), picture.begin() + std::ptrdiff_t(y) * kSide,
                    picture.begin() + std::ptrdiff_t(y + 1) * kSide);
  const std::vector<BYTE> rle = TgaFile({10, 32, kSide, kSide, 8}, RunLengthPixels(bottomUp, kSide));
  const std::vector<BYTE> raw = TgaFile({2, 32, kSide, kSide, 8}, RawPixels(bottomUp));
  std::printf("run-length file %zu bytes, uncompressed %zu bytes\n", rle.size(), raw.size());
  Compare("tga_rle_4096", rle);
  Compare("tga_raw_4096", raw);
  KrbFigures(raw);
  return 0;
}
