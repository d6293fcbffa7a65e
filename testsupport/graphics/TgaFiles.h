// TGA files made in memory for the tests, the fuzz seeds and the
// benchmark: the 18-byte header, zero ID bytes, and the body (colour map
// and pixels) as given; pixels and map entries of 15, 16, 24 or 32 bits
// and indices of one or two bytes, stored raw or run-length encoded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/formats/TgaImage.h"

struct TgaSpec {
  std::uint8_t Type = 2;
  std::uint8_t Depth = 32;
  int Width = 1;
  int Height = 1;
  std::uint8_t Descriptor = 0;
  std::uint8_t IdLength = 0;
  std::uint8_t MapType = 0;
  std::uint16_t MapLength = 0;
  std::uint8_t MapBits = 0;
  std::uint16_t MapFirst = 0;
};

inline std::vector<std::uint8_t> TgaFile(const TgaSpec& spec, std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> file(18 + spec.IdLength, 0);
  file[0] = spec.IdLength;
  file[1] = spec.MapType;
  file[2] = spec.Type;
  file[3] = std::uint8_t(spec.MapFirst);
  file[4] = std::uint8_t(spec.MapFirst >> 8);
  file[5] = std::uint8_t(spec.MapLength);
  file[6] = std::uint8_t(spec.MapLength >> 8);
  file[7] = spec.MapBits;
  file[12] = std::uint8_t(spec.Width);
  file[13] = std::uint8_t(spec.Width >> 8);
  file[14] = std::uint8_t(spec.Height);
  file[15] = std::uint8_t(spec.Height >> 8);
  file[16] = spec.Depth;
  file[17] = spec.Descriptor;
  // A byte at a time: the optimiser takes a block copy of an empty body
  // for a read past its end.
  for (const std::uint8_t byte : body) file.push_back(byte);
  return file;
}

// `bytes` bytes of a value, least significant first.
inline void AppendStored(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// An 0xAARRGGBB colour as a pixel or map entry of `depth` bits stores it:
// 15 and 16 bits keep the top five bits of red, green and blue (bits 10,
// 5 and 0), and 16 bits sets bit 15 for any alpha but 0; 24 bits drop the
// alpha.
inline std::uint32_t StoredColour(std::uint32_t argb, int depth) {
  if (depth == 15 || depth == 16) {
    const std::uint32_t fives = (argb >> 19 & 31) << 10 | (argb >> 11 & 31) << 5 | (argb >> 3 & 31);
    return depth == 16 && (argb >> 24) != 0 ? fives | 0x8000 : fives;
  }
  return depth == 24 ? argb & 0xFFFFFF : argb;
}

inline int StoredBytes(int depth) { return (depth + 7) / 8; }

// Values (indices, or colours already in their stored form) of `bytes`
// bytes each.
inline std::vector<std::uint8_t> RawValues(std::span<const std::uint32_t> values, int bytes) {
  std::vector<std::uint8_t> out;
  for (std::uint32_t v : values) AppendStored(out, v, bytes);
  return out;
}

inline std::vector<std::uint32_t> StoredColours(std::span<const std::uint32_t> pixels, int depth) {
  std::vector<std::uint32_t> stored;
  for (std::uint32_t p : pixels) stored.push_back(StoredColour(p, depth));
  return stored;
}

inline std::vector<std::uint8_t> RawPixels(std::span<const std::uint32_t> pixels, int depth = 32) {
  return RawValues(StoredColours(pixels, depth), StoredBytes(depth));
}

// Each row run-length encoded on its own, as the picture writer does it.
inline std::vector<std::uint8_t> RunLengthValues(std::span<const std::uint32_t> values, int width,
                                                 int bytes) {
  std::vector<std::uint8_t> out;
  for (std::size_t row = 0; row < values.size(); row += std::size_t(width)) {
    const std::vector<std::uint8_t> raw = RawValues(values.subspan(row, std::size_t(width)), bytes);
    AppendTgaRunLengthRow(out, raw.data(), width, bytes);
  }
  return out;
}

inline std::vector<std::uint8_t> RunLengthPixels(std::span<const std::uint32_t> pixels, int width,
                                                 int depth = 32) {
  return RunLengthValues(StoredColours(pixels, depth), width, StoredBytes(depth));
}
