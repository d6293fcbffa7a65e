// Raster operations on 0x00RRGGBB pixels, bit by bit as their truth tables
// say.
#pragma once

#include <cstdint>

constexpr std::uint32_t kPixelMask = 0x00FFFFFF;

// A binary raster operation (R2_ code 1..16) of pen and destination: the
// code minus one is the truth table indexed by pen * 2 + destination.
inline std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t dst) {
  switch (rop2) {
    case 13:
      return pen;  // R2_COPYPEN
    case 7:
      return pen ^ dst;  // R2_XORPEN
    case 6:
      return ~dst & kPixelMask;  // R2_NOT
    case 1:
      return 0;  // R2_BLACK
    case 16:
      return kPixelMask;  // R2_WHITE
    case 11:
      return dst;  // R2_NOP
    default:
      break;
  }
  const unsigned table = unsigned(rop2 - 1);
  std::uint32_t result = 0;
  for (int i = 0; i < 4; ++i) {
    if ((table >> i) & 1) result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? dst : ~dst);
  }
  return result & kPixelMask;
}

// A ternary raster operation: `code` is bits 16..23 of the ROP3 value, the
// truth table indexed by pattern * 4 + source * 2 + destination.
inline std::uint32_t ApplyRop3(std::uint8_t code, std::uint32_t pat, std::uint32_t src, std::uint32_t dst) {
  switch (code) {
    case 0xCC:
      return src;  // SRCCOPY
    case 0xF0:
      return pat;  // PATCOPY
    case 0x88:
      return src & dst;  // SRCAND
    case 0xEE:
      return src | dst;  // SRCPAINT
    case 0x66:
      return src ^ dst;  // SRCINVERT
    case 0x55:
      return ~dst & kPixelMask;  // DSTINVERT
    case 0xC0:
      return pat & src;  // MERGECOPY
    case 0xE2:
      return (src & pat) | (~src & dst);  // pattern where the source is set
    case 0x5A:
      return pat ^ dst;  // PATINVERT
    case 0x00:
      return 0;  // BLACKNESS
    case 0xFF:
      return kPixelMask;  // WHITENESS
    default:
      break;
  }
  std::uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if ((code >> i) & 1) result |= ((i & 4) ? pat : ~pat) & ((i & 2) ? src : ~src) & ((i & 1) ? dst : ~dst);
  }
  return result & kPixelMask;
}

inline bool Rop3UsesSource(std::uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
inline bool Rop3UsesPattern(std::uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }
