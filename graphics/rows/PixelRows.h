// The hot row loops over whole contiguous rows, in every build this machine
// can run: the scalar loops (the reference), SSE2 (every x86-64 has it),
// SSSE3, AVX2 and AVX-512 (used where the processor has them, as far as the
// processor path's cap allows: platform/base/ProcessorPath.h). Every build
// gives the reference's pixels bit for bit; DibAsm and DibBlend hand their
// forward rows to the best one and keep the reference for mirrored rows and
// columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PixelRows {

// A palette of 256 entries (blue, green, red, a spare byte) for the row
// loops. Prepared once for a whole drawing, it also holds each channel on
// its own, which lets processors with byte permutes look up 64 pixels at
// once.
struct TPalette {
  const std::uint8_t* Quads = nullptr;
  bool HasPlanes = false;
  alignas(64) std::uint8_t Planes[3][256];
};
// Quads only: for a row or two.
TPalette PaletteOf(const std::uint8_t* Quads);
void PreparePalette(const std::uint8_t* Quads, TPalette& Palette);
// The palette of Quads prepared, as the thread's last drawing left it when
// its quads were the same (small drawings then skip the preparing); valid
// until the thread's next call.
const TPalette& PreparedPalette(const std::uint8_t* Quads);

// Rows of 8-bit indices Count pixels wide, SourceStride bytes apart, with
// the indices kept from an earlier drawing lying as the rows do and their
// colours (three bytes an index) three times as far apart; each row's
// 24-bit target TargetStride bytes after the one before.
struct TKeptRows {
  const std::uint8_t* Source = nullptr;
  std::ptrdiff_t SourceStride = 0;
  std::uint8_t* KeptIndices = nullptr;
  std::uint8_t* KeptColors = nullptr;
  std::uint8_t* Target = nullptr;
  std::ptrdiff_t TargetStride = 0;
  std::int32_t Count = 0;
  std::int32_t Rows = 0;
};

struct TRowLoops {
  const char* Name;
  // 8-bit: copies each index unless it equals Key.
  void (*CopyKeyed)(const std::uint8_t* Source, std::uint8_t* Target, std::int32_t Count, std::uint8_t Key);
  // 8-bit indices through Palette into 24-bit pixels, skipping indices
  // equal to Key (none when Key is below 0).
  void (*ExpandKeyed)(const std::uint8_t* Source, const TPalette& Palette, std::uint8_t* Target,
                      std::int32_t Count, int Key);
  // As ExpandKeyed on every row of Rows, the colours taken from the kept
  // colours where the kept index is the same; where it is not, the index
  // is looked up and both are brought up to date. The kept colours are
  // those of the kept indices through Palette. A whole drawing in one call,
  // so that a sprite of short rows does not pay a call a row.
  void (*ExpandKeyedKept)(const TKeptRows& Rows, const TPalette& Palette, int Key);
  // 24-bit: each channel Percent * new div 100 + (100 - Percent) * old div
  // 100; Color is a COLORREF.
  void (*Merge)(std::uint32_t Color, std::uint16_t Percent, std::uint8_t* Target, std::int32_t Count);
  // 24-bit: each channel (100 - Percent) * t div 100 + Percent * s div 100.
  void (*BlendColors)(const std::uint8_t* Source, std::uint8_t* Target, std::int32_t Count,
                      std::uint16_t Percent);
  // 24-bit with an alpha plane: c = (A * Weight) shr 8, nothing where c = 0,
  // else each channel (c * s) shr 8 + ((255 - c) * t) shr 8.
  void (*BlendColorsAlpha)(const std::uint8_t* Source, const std::uint8_t* Alpha, std::uint8_t* Target,
                           std::int32_t Count, int Weight);
};

// The scalar loops.
const TRowLoops& Reference();
// The fastest build this processor runs on the processor path now chosen.
const TRowLoops& Best();
// Every build this processor runs, the reference first, whatever the cap.
std::vector<const TRowLoops*> Available();

}  // namespace PixelRows
