/*
 * Converts between the packed header bytes of a bitmap font and TDibFontHeader, one little-endian
 * field at a time. DibFontLayoutOf picks the layout from the signature bytes, and the caller
 * passes its answer to ReadDibFontHeader. Reading takes either layout but fills in the current
 * form, and writing knows that form alone, so an old header read and written back grows from 1496
 * to 1501 bytes.
 */
#include "graphics/fonts/DibFontHeader.h"

#include <cstring>

#include "platform/base/ByteOrder.h"

namespace {

constexpr char kCurrentSignature[] = "DFONTEX";
constexpr char kOldSignature[] = "DibFont";

// Offsets of the fields behind the face name, which move between layouts.
struct TFieldOffsets {
  std::size_t imageSize, textHeight, baseline, externalLeading, atlasWidth, glyphs;
};
// Without the 4-byte version each old offset is 4 lower: 9 + 129 = 138 against 9 + 4 + 129 = 142.
// The glyphs end at 156 + 224 * 6 = 1500, where the flags byte sits.
constexpr TFieldOffsets kCurrent{142, 146, 148, 150, 152, 156};
constexpr TFieldOffsets kOld{138, 142, 144, 146, 148, 152};
constexpr std::size_t kGlyphBytes = 6;
constexpr std::size_t kVersionOffset = 9;
constexpr std::size_t kFlagsOffset = 1500;

// strncmp stops at the NUL, so the ninth byte does not count.
bool SignatureIs(const BYTE* bytes, const char* signature) {
  return std::strncmp(reinterpret_cast<const char*>(bytes), signature, kDibFontSignatureSize) == 0;
}

void CopyText(char* target, const BYTE* source, std::size_t size) {
  std::memcpy(target, source, size);
  target[size - 1] = '\0';
}

}  // namespace

TDibFontLayout DibFontLayoutOf(const BYTE* Signature) {
  if (SignatureIs(Signature, kCurrentSignature)) return TDibFontLayout::kCurrent;
  if (SignatureIs(Signature, kOldSignature)) return TDibFontLayout::kOld;
  return TDibFontLayout::kUnknown;
}

// Anything but kOld is read at the current offsets, so the caller must rule out kUnknown first.
TDibFontHeader ReadDibFontHeader(const BYTE* Bytes, TDibFontLayout Layout) {
  const bool old = Layout == TDibFontLayout::kOld;
  const TFieldOffsets& at = old ? kOld : kCurrent;
  TDibFontHeader header;
  std::strcpy(header.Signature, kCurrentSignature);
  header.Version = old ? kConvertedDibFontVersion : le::Get32(Bytes + kVersionOffset);
  CopyText(header.FaceName, Bytes + (old ? kVersionOffset : kVersionOffset + 4), kDibFontFaceSize);
  header.ImageSize = le::Get32(Bytes + at.imageSize);
  header.TextHeight = SHORT(le::Get16(Bytes + at.textHeight));
  header.Baseline = SHORT(le::Get16(Bytes + at.baseline));
  header.ExternalLeading = SHORT(le::Get16(Bytes + at.externalLeading));
  header.AtlasWidth = le::GetI32(Bytes + at.atlasWidth);
  for (int i = 0; i < kGlyphCount; ++i) {
    // Code 65 has index 33, so its current glyph starts at 156 + 6 * 33 = 354.
    const BYTE* glyph = Bytes + at.glyphs + kGlyphBytes * std::size_t(i);
    header.Glyphs[std::size_t(i)] = {le::GetI32(glyph), le::Get16(glyph + 4)};
  }
  // Offset 1500 lies past the 1496 bytes of an old header.
  header.Flags = old ? 0 : Bytes[kFlagsOffset];
  return header;
}

void WriteDibFontHeader(BYTE* Bytes, const TDibFontHeader& Header) {
  std::memset(Bytes, 0, kDibFontHeaderSize);
  // The signature comes from Header, so one filled by hand must already hold "DFONTEX".
  std::memcpy(Bytes, Header.Signature, kDibFontSignatureSize);
  le::Put32(Bytes + kVersionOffset, Header.Version);
  std::memcpy(Bytes + kVersionOffset + 4, Header.FaceName, kDibFontFaceSize);
  le::Put32(Bytes + kCurrent.imageSize, Header.ImageSize);
  le::Put16(Bytes + kCurrent.textHeight, WORD(Header.TextHeight));
  le::Put16(Bytes + kCurrent.baseline, WORD(Header.Baseline));
  le::Put16(Bytes + kCurrent.externalLeading, WORD(Header.ExternalLeading));
  le::Put32(Bytes + kCurrent.atlasWidth, DWORD(Header.AtlasWidth));
  for (int i = 0; i < kGlyphCount; ++i) {
    BYTE* glyph = Bytes + kCurrent.glyphs + kGlyphBytes * std::size_t(i);
    le::Put32(glyph, DWORD(Header.Glyphs[std::size_t(i)].X));
    le::Put16(glyph + 4, Header.Glyphs[std::size_t(i)].Width);
  }
  Bytes[kFlagsOffset] = Header.Flags;
}
