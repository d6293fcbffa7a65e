// Backgrounds and bitmap-font text: one full 800 x 600 frame of CircleGround
// on an 8-bit picture, and a 1000-character WriteTextEx (coverage blend of
// a font built from an installed face) onto an 800 x 600 24-bit picture.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/DibBackgrounds.h"
#include "graphics/fonts/DibFont.h"

namespace {

constexpr LONG kWidth = 800;
constexpr LONG kHeight = 600;

void BM_CircleGroundFrame(benchmark::State& state) {
  TDib8Bits dib;
  dib.SetSize(kWidth, kHeight);
  for (auto _ : state) {
    CircleGround(&dib, 16, 240, 0, 0, kWidth - 1, kHeight - 1);
    benchmark::DoNotOptimize(dib.DibData);
    benchmark::ClobberMemory();
  }
}

void BM_WriteTextEx1000(benchmark::State& state) {
  TDibFont font;
  if (font.CreateFontExFrom("Arial", 9, 0, 0, 0, 32, 255) == nullptr) {
    state.SkipWithError("no font");
    return;
  }
  TDib24Bits target;
  target.SetSize(kWidth, kHeight);
  std::string text;
  while (text.size() < 1000) text += "The quick brown fox jumps over the lazy dog. ";
  text.resize(1000);
  // Ten lines of 100 characters, so that every glyph lands in the picture.
  for (auto _ : state) {
    for (int line = 0; line < 10; ++line)
      font.WriteTextEx(text.data() + 100 * line, 100, &target, 4, 4 + 20 * line, 100);
    benchmark::DoNotOptimize(target.DibData);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(BM_CircleGroundFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTextEx1000)->Unit(benchmark::kMicrosecond);

}  // namespace
