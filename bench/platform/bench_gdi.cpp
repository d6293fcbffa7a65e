// Drawing benchmarks: a full-screen 24-bit DIB onto a window surface, at its
// own size and stretched (against pixman from an x8r8g8b8 copy of the
// pixels, its best, and from the 24-bit pixels themselves, its slow path,
// with a memcpy of the surface's bytes as the limit), and a screenful of
// short strings.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/PeerComparison.h"
#include "platform/gdi/dc/SurfaceDC.h"
#include "platform/text/Text.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A top-down 24-bit picture (so both sides read the same rows in the same
// order) of some noise.
struct Picture {
  BITMAPINFO info{};
  std::vector<std::uint8_t> bits;

  Picture() {
    info.bmiHeader.biSize = kBitmapInfoHeaderSize;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    bits.resize(std::size_t(kWidth) * 3 * kHeight);
    std::uint32_t seed = 12345;
    for (std::uint8_t& b : bits) {
      seed = seed * 1664525u + 1013904223u;
      b = std::uint8_t(seed >> 24);
    }
  }
};

const Picture& SharedPicture() {
  static const Picture picture;
  return picture;
}

// The surface holds 0x00RRGGBB; pixman's x8r8g8b8 leaves the top byte as it
// was, which is 0 here as in a fresh surface.
std::string ColorDifference(const Surface& ours, const Surface& peer) {
  for (std::size_t i = 0; i < ours.pixels.size(); ++i)
    if ((ours.pixels[i] & 0xFFFFFF) != (peer.pixels[i] & 0xFFFFFF)) return "ours and pixman differ";
  return {};
}

// A surface with a device context over it.
struct TTarget {
  Surface Pixels;
  HDC Dc = 0;
  TTarget(int Width, int Height) {
    Pixels.Resize(Width, Height);
    Dc = CreateSurfaceDC(&Pixels, POINT{0, 0}, Region(RECT{0, 0, Width, Height}));
  }
  ~TTarget() { DestroySurfaceDC(Dc); }
  TTarget(const TTarget&) = delete;
  TTarget& operator=(const TTarget&) = delete;
};

// pixman's picture of the 24-bit pixels: r8g8b8 as they are (pixman's slow
// path), or copied once into x8r8g8b8 (its best).
struct TPeerSource {
  std::vector<std::uint32_t> Converted;
  pixman_image_t* Image = nullptr;
  explicit TPeerSource(bool Best) {
    const Picture& picture = SharedPicture();
    if (!Best) {
      Image = pixman_image_create_bits(
          PIXMAN_r8g8b8, kWidth, kHeight,
          reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(picture.bits.data())), kWidth * 3);
      return;
    }
    Converted.resize(std::size_t(kWidth) * kHeight);
    for (std::size_t i = 0; i < Converted.size(); ++i) {
      const std::uint8_t* p = &picture.bits[3 * i];
      Converted[i] = 0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    }
    Image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, Converted.data(), kWidth * 4);
  }
  ~TPeerSource() { pixman_image_unref(Image); }
  TPeerSource(const TPeerSource&) = delete;
  TPeerSource& operator=(const TPeerSource&) = delete;
};

// The 800 x 600 picture drawn at Width x Height: a plain conversion at the
// picture's own size, a stretch otherwise. Stretched, ours takes target
// column u from source column u * 800 div 1024; pixman samples target pixel
// centres (u + 0.5) mapped through the transform and steps back one
// fixed-point unit before rounding down, so a shift of half a target pixel
// less that unit picks the same columns (and rows), and the pictures are
// equal.
// Registered on every processor path, so that one run gives each path's
// line.
bool RegisterStretch(const std::string& Case, int Width, int Height, const char* Peer, bool Best) {
  return peercompare::RegisterOnEveryProcessorPath(
      Peer, Case,
      [=] {
        auto ours = std::make_shared<TTarget>(Width, Height);
        auto peer = std::make_shared<TTarget>(Width, Height);
        auto source = std::make_shared<TPeerSource>(Best);
        std::shared_ptr<pixman_image_t> target(
            pixman_image_create_bits(PIXMAN_x8r8g8b8, Width, Height, peer->Pixels.pixels.data(), Width * 4),
            pixman_image_unref);
        if (Width != kWidth || Height != kHeight) {
          const double sx = double(kWidth) / Width;
          const double sy = double(kHeight) / Height;
          pixman_transform_t transform;
          pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
          pixman_transform_translate(&transform, nullptr, pixman_double_to_fixed(-sx / 2) + pixman_fixed_e,
                                     pixman_double_to_fixed(-sy / 2) + pixman_fixed_e);
          pixman_image_set_transform(source->Image, &transform);
          pixman_image_set_filter(source->Image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        }
        peercompare::TComparison comparison;
        comparison.Ours = [=] {
          const Picture& picture = SharedPicture();
          StretchDIBits(ours->Dc, 0, 0, Width, Height, 0, 0, kWidth, kHeight, picture.bits.data(),
                        &picture.info, DIB_RGB_COLORS, SRCCOPY);
          benchmark::DoNotOptimize(ours->Pixels.pixels.data());
        };
        comparison.Peer = [=] {
          pixman_image_composite32(PIXMAN_OP_SRC, source->Image, nullptr, target.get(), 0, 0, 0, 0, 0, 0,
                                   Width, Height);
          benchmark::DoNotOptimize(peer->Pixels.pixels.data());
        };
        comparison.Ours();
        comparison.Peer();
        comparison.Mismatch = ColorDifference(ours->Pixels, peer->Pixels);
        return comparison;
      },
      Best ? peercompare::TPeerPath::kBest : peercompare::TPeerPath::kSlow);
}

const std::string kSameSize = "StretchDIBits 800x600 24-bit";
const std::string kStretched = "StretchDIBits 800x600 to 1024x768 24-bit";
const bool kStretches = RegisterStretch(kSameSize, kWidth, kHeight, "pixman", true) &&
                        RegisterStretch(kSameSize, kWidth, kHeight, "pixman-r8g8b8", false) &&
                        RegisterStretch(kStretched, 1024, 768, "pixman", true) &&
                        RegisterStretch(kStretched, 1024, 768, "pixman-r8g8b8", false);

// memcpy of the surface's bytes.
template <int Width, int Height>
void SurfaceLimit(benchmark::State& state) {
  std::vector<std::uint32_t> from(std::size_t{Width} * Height, 1);
  std::vector<std::uint32_t> to(from.size(), 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), 4 * from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(SurfaceLimit<kWidth, kHeight>)->Name("limit:memcpy:StretchDIBits 800x600 24-bit");
BENCHMARK(SurfaceLimit<1024, 768>)->Name("limit:memcpy:StretchDIBits 800x600 to 1024x768 24-bit");

void TextOutShortStrings(benchmark::State& state) {
  Surface surface;
  surface.Resize(kWidth, kHeight);
  const HDC dc = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, kWidth, kHeight}));
  const HFONT font =
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, u"Arial");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  std::vector<std::u16string> strings;
  for (int i = 0; i < 1000; ++i) {
    std::u16string s = u"Item ";
    for (char c : std::to_string(i)) s += char16_t(c);
    strings.push_back(s);
  }
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      TextOutW(dc, (i % 10) * 80, (i / 10) * 6, strings[std::size_t(i)].c_str(),
               int(strings[std::size_t(i)].size()));
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  DestroySurfaceDC(dc);
  DeleteObject(font);
}
BENCHMARK(TextOutShortStrings)->Name("ours:TextOutW 1000 short strings")->Unit(benchmark::kMillisecond);

// Document layout measures one UTF-16 unit at a time.
void ExtentPerCharacter(benchmark::State& state) {
  Surface surface;
  surface.Resize(1, 1);
  const HDC dc = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, 1, 1}));
  const HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0,
                                 u"Times New Roman");
  SelectObject(dc, font);
  const std::u16string text = u"Measuring one character at a time, as layout does.";
  for (auto _ : state) {
    long total = 0;
    for (char16_t c : text) {
      SIZE size;
      GetTextExtentPoint32W(dc, &c, 1, &size);
      total += size.cx;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
  DestroySurfaceDC(dc);
  DeleteObject(font);
}
BENCHMARK(ExtentPerCharacter)->Name("ours:GetTextExtentPoint32W per character");

}  // namespace
