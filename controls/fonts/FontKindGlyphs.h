// The kind glyphs of the font lists, drawn here at compile time so that the
// library carries them as RT_BITMAP resources: "TT" (TrueType faces), "AD"
// (device faces), "FX" (raster faces) and "OT" (all others), each 12 × 10,
// two 5 × 7 letters on white, a 16-colour packed DIB. The white of the
// bottom-left pixel is the colour drawn transparent.
#pragma once

#include <array>
#include <cstddef>

#include "foundation/drawing/PackedDib.h"
#include "platform/base/WinTypes.h"

namespace font_kind_glyphs {

constexpr int kWidth = 12;
constexpr int kHeight = 10;
constexpr DWORD kColors = 16;
constexpr std::size_t kStride = packed_dib::Stride(kWidth, 4);
using TGlyph = std::array<BYTE, packed_dib::Size(kWidth, kHeight, 4, kColors)>;

enum : BYTE { kPaper = 0, kFirst = 1, kTrueType = 2, kDevice = 3, kRaster = 4, kOther = 5 };
// Colour-table entries read as little-endian DWORDs: 0x00RRGGBB.
constexpr std::array<DWORD, 6> kTable = {0xFFFFFF, 0x404040, 0x008080, 0x800000, 0x000080, 0x008000};

// Rows of a 5 × 7 letter, the leftmost pixel in bit 4.
constexpr std::array<BYTE, 7> Letter(char c) {
  switch (c) {
    case 'T':
      return {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};
    case 'A':
      return {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    case 'D':
      return {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E};
    case 'F':
      return {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10};
    case 'X':
      return {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11};
    default:
      return {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};  // 'O'
  }
}

// The first letter at (0, 1) in dark grey, the second at (6, 2) in the
// kind's colour.
constexpr BYTE GlyphPixel(int x, int y, char first, char second, BYTE color) {
  const auto lit = [](char c, int lx, int ly) {
    return lx >= 0 && lx < 5 && ly >= 0 && ly < 7 && ((Letter(c)[std::size_t(ly)] >> (4 - lx)) & 1) != 0;
  };
  if (lit(second, x - 6, y - 2)) return color;
  if (lit(first, x, y - 1)) return kFirst;
  return kPaper;
}

constexpr TGlyph Build(char first, char second, BYTE color) {
  TGlyph dib{};
  packed_dib::WriteHeader(dib.data(), kWidth, kHeight, 4, kColors, kTable);
  BYTE* rows = packed_dib::Rows(dib.data(), kColors);
  for (int row = 0; row < kHeight; ++row) {
    const int y = kHeight - 1 - row;  // rows are stored bottom-up
    for (int x = 0; x < kWidth; ++x) {
      const BYTE pixel = GlyphPixel(x, y, first, second, color);
      rows[std::size_t(row) * kStride + std::size_t(x / 2)] |= BYTE(x % 2 == 0 ? pixel << 4 : pixel);
    }
  }
  return dib;
}

constexpr TGlyph kTT = Build('T', 'T', kTrueType);
constexpr TGlyph kAD = Build('A', 'D', kDevice);
constexpr TGlyph kFX = Build('F', 'X', kRaster);
constexpr TGlyph kOT = Build('O', 'T', kOther);

}  // namespace font_kind_glyphs
