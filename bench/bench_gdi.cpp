// Drawing benchmarks: a full-screen 24-bit DIB onto a window surface, at its
// own size and stretched (against pixman on the same pixels, with a memcpy
// of the surface's bytes as the limit), and a screenful of short strings.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
bool SameColors(benchmark::State& state, const Surface& ours, const Surface& peer) {
  for (std::size_t i = 0; i < ours.pixels.size(); ++i)
    if ((ours.pixels[i] & 0xFFFFFF) != (peer.pixels[i] & 0xFFFFFF)) {
      state.SkipWithError("ours and pixman differ");
      return false;
    }
  return true;
}

void DrawOurs(Surface& surface, int width, int height) {
  const Picture& picture = SharedPicture();
  const HDC dc = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, width, height}));
  StretchDIBits(dc, 0, 0, width, height, 0, 0, kWidth, kHeight, picture.bits.data(), &picture.info,
                DIB_RGB_COLORS, SRCCOPY);
  DestroySurfaceDC(dc);
}

// The 800 x 600 picture drawn at Width x Height: a plain conversion at the
// picture's own size, a stretch otherwise.
template <int Width, int Height>
void StretchDIBitsOurs(benchmark::State& state) {
  const Picture& picture = SharedPicture();
  Surface surface;
  surface.Resize(Width, Height);
  const HDC dc = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, Width, Height}));
  for (auto _ : state) {
    StretchDIBits(dc, 0, 0, Width, Height, 0, 0, kWidth, kHeight, picture.bits.data(), &picture.info,
                  DIB_RGB_COLORS, SRCCOPY);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  DestroySurfaceDC(dc);
}

// The caller's pixels are 24-bit, so pixman's best path for the same work is
// r8g8b8 onto x8r8g8b8. Stretched, ours takes target column u from source
// column u * 800 div 1024; pixman samples target pixel centres (u + 0.5)
// mapped through the transform and steps back one fixed-point unit before
// rounding down, so a shift of half a target pixel less that unit picks the
// same columns (and rows), and the pictures are equal.
template <int Width, int Height>
void StretchDIBitsPixman(benchmark::State& state) {
  const Picture& picture = SharedPicture();
  Surface ours;
  ours.Resize(Width, Height);
  DrawOurs(ours, Width, Height);
  Surface surface;
  surface.Resize(Width, Height);
  pixman_image_t* source = pixman_image_create_bits(
      PIXMAN_r8g8b8, kWidth, kHeight,
      reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(picture.bits.data())), kWidth * 3);
  pixman_image_t* target =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, Width, Height, surface.pixels.data(), Width * 4);
  if (Width != kWidth || Height != kHeight) {
    const double sx = double(kWidth) / Width;
    const double sy = double(kHeight) / Height;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_transform_translate(&transform, nullptr, pixman_double_to_fixed(-sx / 2) + pixman_fixed_e,
                               pixman_double_to_fixed(-sy / 2) + pixman_fixed_e);
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, Width, Height);
  SameColors(state, ours, surface);  // a skipped benchmark runs no loop
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, Width, Height);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  pixman_image_unref(source);
  pixman_image_unref(target);
}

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

BENCHMARK(StretchDIBitsOurs<kWidth, kHeight>)->Name("ours:StretchDIBits 800x600 24-bit");
BENCHMARK(StretchDIBitsPixman<kWidth, kHeight>)->Name("peer:pixman:StretchDIBits 800x600 24-bit");
BENCHMARK(SurfaceLimit<kWidth, kHeight>)->Name("limit:memcpy:StretchDIBits 800x600 24-bit");
BENCHMARK(StretchDIBitsOurs<1024, 768>)->Name("ours:StretchDIBits 800x600 to 1024x768 24-bit");
BENCHMARK(StretchDIBitsPixman<1024, 768>)->Name("peer:pixman:StretchDIBits 800x600 to 1024x768 24-bit");
BENCHMARK(SurfaceLimit<1024, 768>)->Name("limit:memcpy:StretchDIBits 800x600 to 1024x768 24-bit");

void TextOutShortStrings(benchmark::State& state) {
  Surface surface;
  surface.Resize(kWidth, kHeight);
  const HDC dc = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, kWidth, kHeight}));
  const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, u"Arial");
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
      TextOutW(dc, (i % 10) * 80, (i / 10) * 6, strings[std::size_t(i)].c_str(), int(strings[std::size_t(i)].size()));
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
  const HFONT font =
      CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, u"Times New Roman");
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
