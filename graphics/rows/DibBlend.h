// The row loops that blend a source row into a 24-bit target row, one per
// kind of source. Steps are in bytes, as in DibAsm: a negative source step
// mirrors the row, a target step of a row's width walks a column. Products
// are shifted or divided each on its own, so the results match the stored
// pictures' arithmetic to the unit.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace DibBlend {

// The 256-based weight of a percent, round(Percent * 256 / 100); no percent
// falls on a tie.
int Weight(WORD Percent);

// A keyed 8-bit source through its palette: each channel becomes
// (w * s) shr 8 + ((255 - w) * t) shr 8; a weight of 256 or more writes the
// source colour. Key below 0: no pixel is skipped.
void BlendIndices(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
                  std::ptrdiff_t TargetStep, LONG Count, int Weight, int Key);
// An 8-bit source with an alpha plane: nothing where A = 0, else
// c = (A * w) shr 8 and each channel (c * s) shr 8 + ((255 - c) * t) shr 8.
void BlendIndicesAlpha(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette,
                       const BYTE* Alpha, std::ptrdiff_t AlphaStep, BYTE* Target, std::ptrdiff_t TargetStep,
                       LONG Count, int Weight);
// A 24-bit source: each channel (100 - Percent) * t div 100 + Percent * s div 100.
void BlendColors(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, std::ptrdiff_t TargetStep,
                 LONG Count, WORD Percent);
// A 24-bit source with an alpha plane: c = (A * w) shr 8, nothing where
// c = 0, else each channel (c * s) shr 8 + ((255 - c) * t) shr 8.
void BlendColorsAlpha(const BYTE* Source, std::ptrdiff_t SourceStep, const BYTE* Alpha,
                      std::ptrdiff_t AlphaStep, BYTE* Target, std::ptrdiff_t TargetStep, LONG Count,
                      int Weight);
// Copies 24-bit pixels, each keeping its blue, green, red order.
void CopyColors(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, std::ptrdiff_t TargetStep,
                LONG Count);

// The scalar loops of the blends that have vector builds (PixelRows): the
// reference those are checked against, and the loops for mirrored rows and
// columns.
namespace Scalar {
void BlendColors(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, std::ptrdiff_t TargetStep,
                 LONG Count, WORD Percent);
void BlendColorsAlpha(const BYTE* Source, std::ptrdiff_t SourceStep, const BYTE* Alpha,
                      std::ptrdiff_t AlphaStep, BYTE* Target, std::ptrdiff_t TargetStep, LONG Count,
                      int Weight);
}  // namespace Scalar

}  // namespace DibBlend
