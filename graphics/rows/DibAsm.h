// The row loops that move pixels between DIB rows over raw pointers. Each
// takes a source, a target and a pixel count; steps are in bytes, so a source
// step of -1 (8-bit) walks backwards and mirrors the row, and larger steps walk
// a column. 24-bit pixels are stored blue, green, red.
#pragma once

#include <cstddef>

#include "graphics/rows/PixelRows.h"
#include "platform/base/WinTypes.h"

namespace DibAsm {

// 8-bit to 8-bit: copies each index unless it equals Key.
void CopyKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count, BYTE Key);
// 8-bit to 8-bit: copies every index.
void CopyIndices(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count);
// Where the mask index differs from Key, the target index becomes
// Table[target index].
void ShadowKeyed(const BYTE* Mask, std::ptrdiff_t MaskStep, BYTE* Target, LONG Count, BYTE Key,
                 const BYTE* Table);
// Target index becomes Table[target index].
void Translate(const BYTE* Table, BYTE* Target, LONG Count);
// Writes the COLORREF into Count 24-bit pixels.
void Fill(COLORREF Color, BYTE* Target, LONG Count);
// 8-bit indices through Palette into 24-bit pixels (TargetStep 3 for a row).
void Expand(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
            std::ptrdiff_t TargetStep, LONG Count);
// The same, skipping source indices equal to Key.
void ExpandKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
                 std::ptrdiff_t TargetStep, LONG Count, BYTE Key);
// The same through a palette prepared once for a drawing of many rows; Key
// below 0 skips nothing.
void ExpandKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, const PixelRows::TPalette& Palette,
                 BYTE* Target, std::ptrdiff_t TargetStep, LONG Count, int Key);
// Where the mask index differs from Key, each target channel becomes
// channel * Percent div 100.
void DarkenKeyed(const BYTE* Mask, std::ptrdiff_t MaskStep, BYTE* Target, LONG Count, BYTE Key, WORD Percent);
// Each channel of Count 24-bit pixels becomes channel * Percent div 100.
void Darken(BYTE* Target, LONG Count, WORD Percent);
// Each channel of Count 24-bit pixels becomes
// Percent * new div 100 + (100 - Percent) * old div 100.
void Merge(COLORREF Color, WORD Percent, BYTE* Target, LONG Count);

// The scalar loops of the functions above that have vector builds
// (PixelRows) or block loops (Fill): the reference those are checked
// against, and the loops for the rows the faster ones do not take.
namespace Scalar {
void CopyKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count, BYTE Key);
// Key below 0: no index is skipped.
void ExpandKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
                 std::ptrdiff_t TargetStep, LONG Count, int Key);
void Merge(COLORREF Color, WORD Percent, BYTE* Target, LONG Count);
void Fill(COLORREF Color, BYTE* Target, LONG Count);
}  // namespace Scalar

}  // namespace DibAsm
