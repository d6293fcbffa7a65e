// DEX images for the tests: a colour picture whose pixels tell each other
// apart and, optionally, an alpha plane of the same size.
#pragma once

#include <vector>

#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "testsupport/graphics/PackedDibBuilder.h"

// Alpha value of pixel (x, y from the top) of AlphaPlane(width, height).
inline BYTE TestAlpha(LONG width, LONG height, LONG x, LONG y) {
  const std::size_t rowBytes = (width + 3) / 4 * 4;
  return BYTE((std::size_t(height - 1 - y) * rowBytes + x) * 7 + 1);
}

inline std::vector<BYTE> DexBytesOf(HGLOBAL color, HGLOBAL alpha) {
  TMemoryStream stream;
  SaveDibExToStream(&stream, color, alpha);
  const BYTE* bytes = stream.Memory();
  return std::vector<BYTE>(bytes, bytes + stream.Size());
}

// A DEX image of a picture of width x height at bitCount, with an alpha plane
// when withAlpha holds.
inline std::vector<BYTE> TestDex(LONG width, LONG height, WORD bitCount = 24, bool withAlpha = true) {
  const HGLOBAL color = ToBlock(BuildPackedDib({width, height, bitCount}));
  const HGLOBAL alpha = withAlpha ? ToBlock(BuildPackedDib({width, height, 8})) : 0;
  std::vector<BYTE> bytes = DexBytesOf(color, alpha);
  GlobalFree(color);
  if (alpha != 0) GlobalFree(alpha);
  return bytes;
}

// The stream holds the bytes and stands at its start.
inline void FillStream(TMemoryStream& stream, const std::vector<BYTE>& bytes) {
  stream.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  stream.Seek(0, soBeginning);
}
