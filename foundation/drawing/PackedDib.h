// Packed DIBs (a BITMAPINFOHEADER, the colour table and the pixel rows,
// bottom-up) written at compile time, so that a library can carry pictures
// it draws in code as bitmap resources.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/WinTypes.h"

namespace packed_dib {

// Bytes of one pixel row, padded to a DWORD.
constexpr std::size_t Stride(int width, int bitCount) {
  return std::size_t(((width * bitCount + 31) / 32) * 4);
}
// Bytes of the whole DIB.
constexpr std::size_t Size(int width, int height, int bitCount, DWORD colors) {
  return 40 + 4 * std::size_t(colors) + Stride(width, bitCount) * std::size_t(height);
}

constexpr void Put32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

// Writes the header and a colour table of `colors` entries, the first of
// which come from table (little-endian 0x00RRGGBB); the rest stay 0.
template <std::size_t N>
constexpr void WriteHeader(BYTE* p, int width, int height, int bitCount, DWORD colors,
                           const std::array<DWORD, N>& table) {
  Put32(p, 40);
  Put32(p + 4, DWORD(width));
  Put32(p + 8, DWORD(height));
  p[12] = 1;
  p[14] = BYTE(bitCount);
  Put32(p + 32, colors);
  for (std::size_t i = 0; i < N; ++i) Put32(p + 40 + 4 * i, table[i]);
}

// The pixel rows after the header and colour table.
constexpr BYTE* Rows(BYTE* p, DWORD colors) { return p + 40 + 4 * colors; }

}  // namespace packed_dib
