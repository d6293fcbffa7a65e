// Drawing benchmarks: a full-screen DIB onto a window surface (against
// pixman on the same pixels) and a screenful of short strings.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SurfaceDC.h"
#include "Text.h"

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

void StretchDIBitsOurs(benchmark::State& state) {
  const Picture& picture = SharedPicture();
  Surface surface;
  surface.Resize(kWidth, kHeight);
  const HDC dc = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, kWidth, kHeight}));
  for (auto _ : state) {
    StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, picture.bits.data(), &picture.info,
                  DIB_RGB_COLORS, SRCCOPY);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  DestroySurfaceDC(dc);
}
BENCHMARK(StretchDIBitsOurs)->Name("ours:StretchDIBits 800x600 24-bit");

void StretchDIBitsPixman(benchmark::State& state) {
  const Picture& picture = SharedPicture();
  Surface surface;
  surface.Resize(kWidth, kHeight);
  pixman_image_t* source = pixman_image_create_bits(
      PIXMAN_r8g8b8, kWidth, kHeight,
      reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(picture.bits.data())), kWidth * 3);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, surface.pixels.data(),
                                                    kWidth * 4);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  pixman_image_unref(source);
  pixman_image_unref(target);
}
BENCHMARK(StretchDIBitsPixman)->Name("peer:pixman:StretchDIBits 800x600 24-bit");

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
