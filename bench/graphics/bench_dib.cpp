// DIB pixel operations against a peer: BarMerge at 50 % over a whole
// 800 x 600 24-bit image against pixman compositing a 50 % solid over the
// same picture, on pixman's best format (x8r8g8b8, "pixman") and on the same
// 24-bit pixels (r8g8b8, "pixman-r8g8b8"), with a memcpy of the same bytes as
// the limit (the r8g8b8 line pairs ours with pixman's slow path); and
// ChangeDibPaletteTo with its per-index lookup against the
// per-pixel nearest-colour search.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/PixelBench.h"
#include "graphics/dib/DibObj.h"

namespace {

constexpr LONG kWidth = 800;
constexpr LONG kHeight = 600;
constexpr COLORREF kMergeColor = RGB(200, 120, 40);

void FillGradient(TDib24Bits& dib) {
  for (LONG y = 0; y < kHeight; ++y)
    for (LONG x = 0; x < kWidth; ++x) dib.PutPixel(x, y, RGB(BYTE(x), BYTE(y), BYTE(x + y)));
}

// A premultiplied half-transparent solid: OVER gives half of each.
pixman_image_t* HalfSolid() {
  const pixman_color_t half = {uint16_t(GetRValue(kMergeColor) * 0x80),
                               uint16_t(GetGValue(kMergeColor) * 0x80),
                               uint16_t(GetBValue(kMergeColor) * 0x80), 0x8000};
  return pixman_image_create_solid_fill(&half);
}

// Ours keeps c div 2 + t div 2 of each channel, pixman c div 2 +
// round(t * 127 / 255): the two differ by at most one step.
bool RegisterBarMerge(const char* Peer, pixman_format_code_t Format, peercompare::TPeerPath Path) {
  return peercompare::Register(
      Peer, "BarMerge",
      [Format] {
        auto dib = std::make_shared<TDib24Bits>();
        dib->SetSize(kWidth, kHeight);
        FillGradient(*dib);
        auto target = std::make_shared<pixelbench::TPixmanPicture>(kWidth, kHeight, Format);
        pixelbench::CopyToPixman(*dib, *target);
        std::shared_ptr<pixman_image_t> solid(HalfSolid(), pixman_image_unref);
        return pixelbench::CompareDrawing(
            [dib] {
              dib->BarMerge(0, 0, kWidth - 1, kHeight - 1, kMergeColor, 50);
              benchmark::DoNotOptimize(dib->DibData);
              benchmark::ClobberMemory();
            },
            [target, solid] {
              pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), nullptr, target->Image, 0, 0, 0, 0, 0, 0,
                                       kWidth, kHeight);
              benchmark::DoNotOptimize(target->Storage.data());
              benchmark::ClobberMemory();
            },
            [dib, target] { return pixelbench::Disagreement(*dib, *target, 1); });
      },
      Path);
}

const bool kBarMerge = RegisterBarMerge("pixman", PIXMAN_x8r8g8b8, peercompare::TPeerPath::kBest);
const bool kBarMergeSlow = RegisterBarMerge("pixman-r8g8b8", PIXMAN_r8g8b8, peercompare::TPeerPath::kSlow);

void BM_BarMergeLimit(benchmark::State& state) {
  pixelbench::MemcpyLimit(state, std::size_t(((3 * kWidth + 3) & ~3) * kHeight));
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
    for (LONG x = 0; x < dib.Width; ++x) dib.PutPixel(x, y, NearestColor(dib.GetPixelEx(x, y), palette));
  std::memcpy(dib.DibPal, palette, 1024);
}

// Each repetition remaps a fresh copy of the picture, the copy timed on both
// sides.
const bool kChangePalette = peercompare::Register("naive", "ChangeDibPaletteTo", [] {
  auto original = std::make_shared<TDib8Bits>();
  original->SetSize(kWidth, kHeight);
  FillIndices(*original);
  auto palette = std::make_shared<const std::vector<RGBQUAD>>(TargetPalette());
  auto fast = std::make_shared<TDib8Bits>();
  auto naive = std::make_shared<TDib8Bits>();
  fast->SetSize(kWidth, kHeight);
  naive->SetSize(kWidth, kHeight);
  auto remap = [original, palette](TDib8Bits& work, bool Naive) {
    original->CopyTo(&work);
    std::memcpy(work.DibPal, original->DibPal, 1024);
    if (Naive) {
      NaiveChangePalette(work, palette->data());
    } else {
      ChangeDibPaletteTo(&work, palette->data());
    }
    benchmark::DoNotOptimize(work.DibData);
  };
  return pixelbench::CompareDrawing(
      [=] { remap(*fast, false); }, [=] { remap(*naive, true); },
      [=] {
        return std::memcmp(fast->DibData, naive->DibData, std::size_t(fast->DibSize)) == 0
                   ? std::string()
                   : std::string("the memoised and the per-pixel remapping differ");
      });
});

}  // namespace

BENCHMARK(BM_BarMergeLimit)->Name("limit:memcpy:BarMerge")->Unit(benchmark::kMicrosecond);
