// TGA files made in memory for the tests, the fuzz seeds and the
// benchmark: the 18-byte header, zero ID bytes, and the body (colour map
// and pixels) as given; 32-bit pixels stored raw or run-length encoded.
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
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

inline void AppendPixel(std::vector<std::uint8_t>& out, std::uint32_t argb) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(argb >> shift));
}

inline std::vector<std::uint8_t> RawPixels(std::span<const std::uint32_t> pixels) {
  std::vector<std::uint8_t> out;
  for (std::uint32_t p : pixels) AppendPixel(out, p);
  return out;
}

// Each row run-length encoded on its own, as the picture writer does it.
inline std::vector<std::uint8_t> RunLengthPixels(std::span<const std::uint32_t> pixels, int width) {
  std::vector<std::uint8_t> out;
  for (std::size_t row = 0; row < pixels.size(); row += std::size_t(width)) {
    const std::vector<std::uint8_t> raw = RawPixels(pixels.subspan(row, std::size_t(width)));
    AppendTgaRunLengthRow(out, raw.data(), width, 4);
  }
  return out;
}
