#include "graphics/rows/PixelRows.h"

#include <cstring>
#include <memory>

#include "graphics/rows/DibAsm.h"
#include "graphics/rows/DibBlend.h"
#include "platform/base/ProcessorPath.h"

namespace PixelRows {

// In PixelRowsSse2.cpp, PixelRowsSsse3.cpp, PixelRowsAvx2.cpp and
// PixelRowsAvx512.cpp.
const TRowLoops& Sse2();
const TRowLoops& Ssse3();
const TRowLoops& Avx2();
void Avx512ExpandKeyed(const std::uint8_t* Source, const TPalette& Palette, std::uint8_t* Target,
                       std::int32_t Count, int Key);

TPalette PaletteOf(const std::uint8_t* Quads) {
  TPalette palette;
  palette.Quads = Quads;
  return palette;
}

void PreparePalette(const std::uint8_t* Quads, TPalette& Palette) {
  Palette.Quads = Quads;
  for (int entry = 0; entry < 256; ++entry)
    for (int channel = 0; channel < 3; ++channel) Palette.Planes[channel][entry] = Quads[4 * entry + channel];
  Palette.HasPlanes = true;
}

const TPalette& PreparedPalette(const std::uint8_t* Quads) {
  struct TKept {
    std::uint8_t Quads[1024];
    TPalette Palette;
  };
  // On the heap: a library's thread-local block stays a few bytes, so that
  // a program can load it late.
  thread_local std::unique_ptr<TKept> held;
  if (!held) held = std::make_unique<TKept>();
  TKept& kept = *held;
  if (!kept.Palette.HasPlanes || std::memcmp(kept.Quads, Quads, sizeof kept.Quads) != 0) {
    std::memcpy(kept.Quads, Quads, sizeof kept.Quads);
    PreparePalette(kept.Quads, kept.Palette);
  }
  return kept.Palette;
}

namespace {

const TRowLoops kReference{
    "scalar",
    [](const std::uint8_t* Source, std::uint8_t* Target, std::int32_t Count, std::uint8_t Key) {
      DibAsm::Scalar::CopyKeyed(Source, 1, Target, Count, Key);
    },
    [](const std::uint8_t* Source, const TPalette& Palette, std::uint8_t* Target, std::int32_t Count,
       int Key) {
      DibAsm::Scalar::ExpandKeyed(Source, 1, reinterpret_cast<const RGBQUAD*>(Palette.Quads), Target, 3,
                                  Count, Key);
    },
    [](const TKeptRows& Rows, const TPalette& Palette, int Key) {
      const auto* quads = reinterpret_cast<const RGBQUAD*>(Palette.Quads);
      for (std::int32_t row = 0; row < Rows.Rows; ++row) {
        const std::uint8_t* source = Rows.Source + row * Rows.SourceStride;
        std::uint8_t* keptIndices = Rows.KeptIndices + row * Rows.SourceStride;
        std::uint8_t* keptColors = Rows.KeptColors + 3 * row * Rows.SourceStride;
        std::uint8_t* target = Rows.Target + row * Rows.TargetStride;
        for (std::int32_t i = 0; i < Rows.Count; ++i) {
          if (keptIndices[i] != source[i]) {
            DibAsm::Scalar::ExpandKeyed(source + i, 1, quads, keptColors + 3 * i, 3, 1, -1);
            keptIndices[i] = source[i];
          }
          if (source[i] != Key) std::memcpy(target + 3 * i, keptColors + 3 * i, 3);
        }
      }
    },
    DibAsm::Scalar::Merge,
    [](const std::uint8_t* Source, std::uint8_t* Target, std::int32_t Count, std::uint16_t Percent) {
      DibBlend::Scalar::BlendColors(Source, 3, Target, 3, Count, Percent);
    },
    [](const std::uint8_t* Source, const std::uint8_t* Alpha, std::uint8_t* Target, std::int32_t Count,
       int Weight) { DibBlend::Scalar::BlendColorsAlpha(Source, 3, Alpha, 1, Target, 3, Count, Weight); },
};

using ProcessorPath::TPath;

// AVX2's loops with the palette look-up on 64-byte byte permutes.
const TRowLoops& Avx512() {
  static const TRowLoops loops = [] {
    TRowLoops built = Avx2();
    built.Name = "avx512vbmi";
    built.ExpandKeyed = Avx512ExpandKeyed;
    return built;
  }();
  return loops;
}

}  // namespace

const TRowLoops& Reference() { return kReference; }

const TRowLoops& Best() {
  switch (ProcessorPath::Current()) {
    case TPath::kAvx512:
      return Avx512();
    case TPath::kAvx2:
      return Avx2();
    case TPath::kSsse3:
      return Ssse3();
    case TPath::kSse2:
      break;
  }
  return Sse2();
}

std::vector<const TRowLoops*> Available() {
  std::vector<const TRowLoops*> builds{&kReference, &Sse2()};
  if (ProcessorPath::Machine() >= TPath::kSsse3) builds.push_back(&Ssse3());
  if (ProcessorPath::Machine() >= TPath::kAvx2) builds.push_back(&Avx2());
  if (ProcessorPath::Machine() >= TPath::kAvx512) builds.push_back(&Avx512());
  return builds;
}

}  // namespace PixelRows
