// DIB pixel operations against a peer: BarMerge at 50 % over a whole
// 800 x 600 24-bit image against pixman compositing a 50 % solid over the
// same r8g8b8 pixels, and ChangeDibPaletteTo with its per-index lookup against
// the per-pixel nearest-colour search.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "DibObj.h"

namespace {

constexpr LONG kWidth = 800;
constexpr LONG kHeight = 600;
constexpr COLORREF kMergeColor = RGB(200, 120, 40);

void FillGradient(TDib24Bits& dib) {
  for (LONG y = 0; y < kHeight; ++y)
    for (LONG x = 0; x < kWidth; ++x) dib.PutPixel(x, y, RGB(BYTE(x), BYTE(y), BYTE(x + y)));
}

void BM_BarMergeOurs(benchmark::State& state) {
  TDib24Bits dib;
  dib.SetSize(kWidth, kHeight);
  FillGradient(dib);
  for (auto _ : state) {
    dib.BarMerge(0, 0, kWidth - 1, kHeight - 1, kMergeColor, 50);
    benchmark::DoNotOptimize(dib.DibData);
    benchmark::ClobberMemory();
  }
}

void BM_BarMergePixman(benchmark::State& state) {
  TDib24Bits dib;
  dib.SetSize(kWidth, kHeight);
  FillGradient(dib);
  // r8g8b8 is blue, green, red in memory on a little-endian machine, as a
  // DIB row stores it; the rows are 4-byte aligned in both.
  pixman_image_t* target = pixman_image_create_bits(
      PIXMAN_r8g8b8, kWidth, kHeight, reinterpret_cast<uint32_t*>(dib.DibData), dib.AlignWidth);
  // A premultiplied half-transparent solid: OVER gives half of each.
  const pixman_color_t half = {uint16_t(GetRValue(kMergeColor) * 0x80),
                               uint16_t(GetGValue(kMergeColor) * 0x80),
                               uint16_t(GetBValue(kMergeColor) * 0x80), 0x8000};
  pixman_image_t* solid = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
    benchmark::DoNotOptimize(dib.DibData);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(solid);
  pixman_image_unref(target);
}

// Every index in use, in a pattern that repeats unevenly across rows.
void FillIndices(TDib8Bits& dib) {
  for (LONG y = 0; y < kHeight; ++y)
    for (LONG x = 0; x < kWidth; ++x) dib.PutPixel(x, y, BYTE(x * 7 + y * 13));
}

std::vector<RGBQUAD> TargetPalette() {
  std::vector<RGBQUAD> palette(256);
  for (int i = 0; i < 256; ++i) {
    palette[i] = RGBQUAD{BYTE(i * 37), BYTE(255 - i), BYTE(i * 11 + 5), 0};
  }
  return palette;
}

void NaiveChangePalette(TDib8Bits& dib, const RGBQUAD* palette) {
  for (LONG y = 0; y < dib.Height; ++y)
    for (LONG x = 0; x < dib.Width; ++x)
      dib.PutPixel(x, y, NearestColor(dib.GetPixelEx(x, y), palette));
  std::memcpy(dib.DibPal, palette, 1024);
}

template <bool Naive>
void BM_ChangeDibPaletteTo(benchmark::State& state) {
  TDib8Bits original;
  original.SetSize(kWidth, kHeight);
  FillIndices(original);
  const std::vector<RGBQUAD> palette = TargetPalette();
  TDib8Bits fast;
  TDib8Bits naive;
  fast.SetSize(kWidth, kHeight);
  naive.SetSize(kWidth, kHeight);
  original.CopyTo(&fast);
  original.CopyTo(&naive);
  ChangeDibPaletteTo(&fast, palette.data());
  NaiveChangePalette(naive, palette.data());
  if (std::memcmp(fast.DibData, naive.DibData, std::size_t(fast.DibSize)) != 0) {
    state.SkipWithError("the memoised and the per-pixel remapping differ");
    return;
  }
  TDib8Bits work;
  work.SetSize(kWidth, kHeight);
  for (auto _ : state) {
    state.PauseTiming();
    original.CopyTo(&work);
    std::memcpy(work.DibPal, original.DibPal, 1024);
    state.ResumeTiming();
    if (Naive) {
      NaiveChangePalette(work, palette.data());
    } else {
      ChangeDibPaletteTo(&work, palette.data());
    }
    benchmark::DoNotOptimize(work.DibData);
  }
}

}  // namespace

BENCHMARK(BM_BarMergeOurs)->Name("ours:BarMerge")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarMergePixman)->Name("peer:pixman:BarMerge")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeDibPaletteTo<false>)
    ->Name("ours:ChangeDibPaletteTo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeDibPaletteTo<true>)
    ->Name("peer:naive:ChangeDibPaletteTo")
    ->Unit(benchmark::kMillisecond);
