#include "graphics/rows/DibBlend.h"

#include <cstring>

#include "graphics/rows/PixelRows.h"

namespace DibBlend {

namespace {

BYTE Mix(int weight, int source, int target) {
  return BYTE(((weight * source) >> 8) + (((255 - weight) * target) >> 8));
}

void MixPixel(int weight, const BYTE* source, BYTE* target) {
  for (int c = 0; c < 3; ++c) target[c] = Mix(weight, source[c], target[c]);
}

void PaletteColor(const RGBQUAD& entry, BYTE* pixel) {
  pixel[0] = entry.rgbBlue;
  pixel[1] = entry.rgbGreen;
  pixel[2] = entry.rgbRed;
}

}  // namespace

int Weight(WORD Percent) { return (int(Percent) * 256 + 50) / 100; }

void BlendIndices(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
                  std::ptrdiff_t TargetStep, LONG Count, int Weight, int Key) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Target += TargetStep) {
    if (*Source == Key) continue;
    if (Weight >= 256) {
      PaletteColor(Palette[*Source], Target);
      continue;
    }
    BYTE color[3];
    PaletteColor(Palette[*Source], color);
    MixPixel(Weight, color, Target);
  }
}

void BlendIndicesAlpha(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette,
                       const BYTE* Alpha, std::ptrdiff_t AlphaStep, BYTE* Target, std::ptrdiff_t TargetStep,
                       LONG Count, int Weight) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Alpha += AlphaStep, Target += TargetStep) {
    if (*Alpha == 0) continue;
    BYTE color[3];
    PaletteColor(Palette[*Source], color);
    MixPixel((*Alpha * Weight) >> 8, color, Target);
  }
}

void Scalar::BlendColors(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target,
                         std::ptrdiff_t TargetStep, LONG Count, WORD Percent) {
  const int keep = 100 - int(Percent);
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Target += TargetStep) {
    for (int c = 0; c < 3; ++c) Target[c] = BYTE(keep * Target[c] / 100 + Percent * Source[c] / 100);
  }
}

void Scalar::BlendColorsAlpha(const BYTE* Source, std::ptrdiff_t SourceStep, const BYTE* Alpha,
                              std::ptrdiff_t AlphaStep, BYTE* Target, std::ptrdiff_t TargetStep, LONG Count,
                              int Weight) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Alpha += AlphaStep, Target += TargetStep) {
    const int weight = (*Alpha * Weight) >> 8;
    if (weight != 0) MixPixel(weight, Source, Target);
  }
}

void BlendColors(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, std::ptrdiff_t TargetStep,
                 LONG Count, WORD Percent) {
  if (SourceStep == 3 && TargetStep == 3) {
    PixelRows::Best().BlendColors(Source, Target, Count, Percent);
  } else {
    Scalar::BlendColors(Source, SourceStep, Target, TargetStep, Count, Percent);
  }
}

void BlendColorsAlpha(const BYTE* Source, std::ptrdiff_t SourceStep, const BYTE* Alpha,
                      std::ptrdiff_t AlphaStep, BYTE* Target, std::ptrdiff_t TargetStep, LONG Count,
                      int Weight) {
  if (SourceStep == 3 && AlphaStep == 1 && TargetStep == 3) {
    PixelRows::Best().BlendColorsAlpha(Source, Alpha, Target, Count, Weight);
  } else {
    Scalar::BlendColorsAlpha(Source, SourceStep, Alpha, AlphaStep, Target, TargetStep, Count, Weight);
  }
}

void CopyColors(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, std::ptrdiff_t TargetStep,
                LONG Count) {
  if (SourceStep == 3 && TargetStep == 3) {
    if (Count > 0) std::memmove(Target, Source, 3 * std::size_t(Count));
    return;
  }
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Target += TargetStep) {
    Target[0] = Source[0];
    Target[1] = Source[1];
    Target[2] = Source[2];
  }
}

}  // namespace DibBlend
