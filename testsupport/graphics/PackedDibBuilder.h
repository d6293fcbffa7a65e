// Builds packed DIBs (header, colour table, rows) for the tests, with fields
// that can be set to bad values.
#pragma once

#include <cstring>
#include <vector>

#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"

struct TDibSpec {
  LONG Width = 4;
  LONG Height = 3;
  WORD BitCount = 8;
  DWORD ClrUsed = 0;
  DWORD Compression = BI_RGB;
  DWORD HeaderSize = 40;
};

inline LONG SpecRowBytes(const TDibSpec& spec) { return (spec.BitCount * spec.Width + 31) / 32 * 4; }

inline DWORD SpecEntries(const TDibSpec& spec) {
  if (spec.ClrUsed != 0) return spec.ClrUsed;
  return spec.BitCount <= 8 ? DWORD(1) << spec.BitCount : 0;
}

// Colour entry i is (blue i, green 2i, red 3i); pixel byte n of the rows is
// n * 7 + 1, so every pixel can be told from its neighbours.
inline std::vector<BYTE> BuildPackedDib(const TDibSpec& spec) {
  BITMAPINFOHEADER header;
  header.biSize = spec.HeaderSize;
  header.biWidth = spec.Width;
  header.biHeight = spec.Height;
  header.biPlanes = 1;
  header.biBitCount = spec.BitCount;
  header.biCompression = spec.Compression;
  header.biClrUsed = spec.ClrUsed;
  const DWORD entries = SpecEntries(spec);
  const std::size_t rows =
      spec.Width > 0 && spec.Height > 0 ? std::size_t(SpecRowBytes(spec)) * std::size_t(spec.Height) : 0;
  std::vector<BYTE> bytes(40 + 4 * entries + rows);
  WriteBitmapInfoHeader(bytes.data(), header);
  for (DWORD i = 0; i < entries; ++i) {
    bytes[40 + 4 * i] = BYTE(i);
    bytes[40 + 4 * i + 1] = BYTE(2 * i);
    bytes[40 + 4 * i + 2] = BYTE(3 * i);
  }
  for (std::size_t n = 0; n < rows; ++n) bytes[40 + 4 * entries + n] = BYTE(n * 7 + 1);
  return bytes;
}

inline HGLOBAL ToBlock(const std::vector<BYTE>& bytes) {
  const HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

inline bool BlockAlive(HGLOBAL block) { return GlobalSize(block) != 0; }
