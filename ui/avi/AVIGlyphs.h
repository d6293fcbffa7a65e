// The player panel's button glyphs, drawn here at compile time so that the
// library carries them as RT_BITMAP resources: "AVIPLAY" (a play triangle)
// and "AVISTOP" (a stop square), each 16 x 16 in dark green on the silver
// of the bottom-left pixel, which the button draws transparent; a
// 16-colour packed DIB.
#pragma once

#include <array>
#include <cstddef>

#include "foundation/drawing/PackedDib.h"
#include "platform/base/WinTypes.h"

namespace avi_glyphs {

constexpr int kSize = 16;
constexpr DWORD kColors = 16;
constexpr std::size_t kStride = packed_dib::Stride(kSize, 4);
using TGlyph = std::array<BYTE, packed_dib::Size(kSize, kSize, 4, kColors)>;

enum : BYTE { kPaper = 0, kInk = 1 };
constexpr std::array<DWORD, 2> kTable = {0xC0C0C0, 0x006000};

// The triangle points right, from x 4 to 12 across rows 2 to 13.
constexpr bool InPlay(int x, int y) {
  const int fromMiddle = y < 8 ? 7 - y : y - 8;
  return y >= 2 && y <= 13 && x >= 4 && x <= 12 - fromMiddle * 8 / 6;
}

constexpr bool InStop(int x, int y) { return x >= 4 && x <= 11 && y >= 4 && y <= 11; }

template <typename Inside>
constexpr TGlyph Build(Inside inside) {
  TGlyph dib{};
  packed_dib::WriteHeader(dib.data(), kSize, kSize, 4, kColors, kTable);
  BYTE* rows = packed_dib::Rows(dib.data(), kColors);
  for (int row = 0; row < kSize; ++row) {
    const int y = kSize - 1 - row;  // rows are stored bottom-up
    for (int x = 0; x < kSize; ++x) {
      const BYTE pixel = inside(x, y) ? kInk : kPaper;
      rows[std::size_t(row) * kStride + std::size_t(x / 2)] |= BYTE(x % 2 == 0 ? pixel << 4 : pixel);
    }
  }
  return dib;
}

constexpr TGlyph kPlay = Build(InPlay);
constexpr TGlyph kStop = Build(InStop);

}  // namespace avi_glyphs
