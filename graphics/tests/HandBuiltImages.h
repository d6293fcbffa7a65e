// DEX images and BMP files laid out field by field from their formats, so
// that the readers are checked against the formats rather than our writers.
#pragma once

#include <zlib.h>

#include <vector>

#include "graphics/tests/FormatTestFiles.h"

// A zlib stream (header, deflate data, Adler-32) of the bytes, at level 9.
inline std::vector<BYTE> Zlib(const std::vector<BYTE>& raw) {
  std::vector<BYTE> out(compressBound(uLong(raw.size())));
  uLongf size = uLongf(out.size());
  compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9);
  out.resize(size);
  return out;
}

// 0A DE 00 00, version, total size, bit count (u16), colour block size,
// alpha block size, header size 24 (u16), then the blocks as given.
inline std::vector<BYTE> DexBytes(DWORD version, WORD bitCount, const std::vector<BYTE>& color,
                                  const std::vector<BYTE>& alpha = {}) {
  std::vector<BYTE> dex = {0x0A, 0xDE, 0x00, 0x00};
  Append32(dex, version);
  Append32(dex, DWORD(24 + color.size() + alpha.size()));
  Append16(dex, bitCount);
  Append32(dex, DWORD(color.size()));
  Append32(dex, DWORD(alpha.size()));
  Append16(dex, 24);
  AppendBytes(dex, color);
  AppendBytes(dex, alpha);
  return dex;
}

// "BM", file size, two reserved words, offset of the pixels, then the DIB.
inline std::vector<BYTE> BmpFileOf(const std::vector<BYTE>& dib, DWORD pixelOffset) {
  std::vector<BYTE> file;
  Append16(file, 0x4D42);
  Append32(file, DWORD(14 + dib.size()));
  Append16(file, 0);
  Append16(file, 0);
  Append32(file, pixelOffset);
  AppendBytes(file, dib);
  return file;
}
