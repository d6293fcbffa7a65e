// The header of a bitmap font file (".dff"), kept in memory by the font as
// its glyph table and metrics. On disk, little-endian and packed:
//
//   0    9     signature "DFONTEX", NUL-terminated
//   9    4     version (0x00020000 in converted files)
//   13   129   face name, NUL-terminated 8-bit text
//   142  4     ImageSize: bytes of one image's pixel rows
//   146  2     TextHeight (signed): atlas height and line height
//   148  2     Baseline (signed): the ascent of the font it was built from
//   150  2     ExternalLeading (signed)
//   152  4     AtlasWidth (signed): atlas width in pixels
//   156  1344  224 glyphs, codes 32 to 255: X (i32, the cell's left edge),
//              Width (u16, the cell's width and the advance before kerning)
//   1500 1     Flags: 0 palette format, 1 palette format with an alpha
//              plane, 2 and above grey format (+4 second image, +8 third)
//
// Older files start with "DibFont" and a 1496-byte header without version
// and flags: face name at 9, ImageSize at 138, TextHeight at 142, Baseline
// at 144, ExternalLeading at 146, AtlasWidth at 148, glyphs at 152. They
// hold the palette format.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/WinTypes.h"

constexpr std::size_t kDibFontHeaderSize = 1501;
constexpr std::size_t kOldDibFontHeaderSize = 1496;
constexpr std::size_t kDibFontSignatureSize = 9;
constexpr std::size_t kDibFontFaceSize = 129;
constexpr int kFirstGlyphCode = 32;
constexpr int kGlyphCount = 224;
constexpr DWORD kConvertedDibFontVersion = 0x00020000;

constexpr BYTE kDibFontAlphaFlag = 1;
constexpr BYTE kDibFontGreyFlag = 2;
constexpr BYTE kDibFontImage2Flag = 4;
constexpr BYTE kDibFontImage3Flag = 8;

struct TDibFontGlyph {
  LONG X = 0;
  WORD Width = 0;
};

struct TDibFontHeader {
  char Signature[kDibFontSignatureSize] = {};
  DWORD Version = 0;
  char FaceName[kDibFontFaceSize] = {};
  DWORD ImageSize = 0;
  SHORT TextHeight = 0;
  SHORT Baseline = 0;
  SHORT ExternalLeading = 0;
  LONG AtlasWidth = 0;
  std::array<TDibFontGlyph, kGlyphCount> Glyphs{};
  BYTE Flags = 0;
};

enum class TDibFontLayout { kUnknown, kCurrent, kOld };

// Which header the 9 signature bytes start.
TDibFontLayout DibFontLayoutOf(const BYTE* Signature);
// Reads a header of the given layout (kDibFontHeaderSize or kOldDibFontHeaderSize bytes); an
// old header is converted ("DFONTEX", the converted version, flags 0). The
// text fields are always NUL-terminated.
TDibFontHeader ReadDibFontHeader(const BYTE* Bytes, TDibFontLayout Layout);
// Writes the 1501 bytes of the current layout.
void WriteDibFontHeader(BYTE* Bytes, const TDibFontHeader& Header);
