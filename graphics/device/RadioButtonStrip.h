// The radio-button strip built into the graphics library: three 13 x 13
// cells side by side (cell k at x = 13k) in one 8-bit picture of 39 x 13
// pixels with an alpha plane, stored as a raw DEX image.
//
//   cell 0: an empty button (white face in a dark ring)
//   cell 1: a button held down (grey face)
//   cell 2: a chosen button (white face with a black dot)
//
// The round edge is smoothed in the alpha plane, from the share of 4 x 4
// samples of each pixel that fall inside the button. The picture is drawn
// here at compile time so that the library carries it as plain data.
#pragma once

#include <array>

#include "platform/base/WinTypes.h"

namespace radio_strip {

constexpr int kCell = 13;
constexpr int kCells = 3;
constexpr int kWidth = kCell * kCells;
constexpr int kHeight = kCell;
constexpr int kRowBytes = (kWidth + 3) / 4 * 4;
constexpr int kDibBytes = 40 + 1024 + kRowBytes * kHeight;
constexpr int kDexBytes = 24 + 2 * kDibBytes;

// Palette indices of the colour picture.
enum : BYTE { kOutside = 0, kRing = 1, kFace = 2, kHeldFace = 3, kDot = 4 };

// Distances in eighths of a pixel from the cell's centre (6.5, 6.5).
constexpr int kCentre = 52;
constexpr int kOuterRadius = 52;
constexpr int kFaceRadius = 42;
constexpr int kDotRadius = 20;

constexpr int Squared(int v) { return v * v; }

constexpr bool Inside(int dx, int dy, int radius) { return Squared(dx) + Squared(dy) <= Squared(radius); }

constexpr BYTE ColorIndex(int cell, int x, int y) {
  const int dx = 8 * x + 4 - kCentre, dy = 8 * y + 4 - kCentre;
  if (!Inside(dx, dy, kOuterRadius)) return kOutside;
  if (!Inside(dx, dy, kFaceRadius)) return kRing;
  if (cell == 2 && Inside(dx, dy, kDotRadius)) return kDot;
  return cell == 1 ? kHeldFace : kFace;
}

constexpr BYTE Coverage(int x, int y) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx)
      inside += Inside(8 * x + 2 * sx + 1 - kCentre, 8 * y + 2 * sy + 1 - kCentre, kOuterRadius);
  }
  return BYTE((inside * 255 + 8) / 16);
}

using TBytes = std::array<BYTE, kDexBytes>;

constexpr void Put16(TBytes& bytes, int at, DWORD value) {
  bytes[at] = BYTE(value);
  bytes[at + 1] = BYTE(value >> 8);
}

constexpr void Put32(TBytes& bytes, int at, DWORD value) {
  Put16(bytes, at, value);
  Put16(bytes, at + 2, value >> 16);
}

constexpr void PutRgb(TBytes& bytes, int at, BYTE red, BYTE green, BYTE blue) {
  bytes[at] = blue;
  bytes[at + 1] = green;
  bytes[at + 2] = red;
}

// A packed 8-bit DIB at `at`: header, palette (filled by the caller) and
// rows, the bottom row first.
template <typename Pixel>
constexpr void PutDib(TBytes& bytes, int at, Pixel pixel) {
  Put32(bytes, at, 40);
  Put32(bytes, at + 4, kWidth);
  Put32(bytes, at + 8, kHeight);
  Put16(bytes, at + 12, 1);
  Put16(bytes, at + 14, 8);
  Put32(bytes, at + 24, 96);
  Put32(bytes, at + 28, 96);
  for (int y = 0; y < kHeight; ++y) {
    const int row = at + 40 + 1024 + (kHeight - 1 - y) * kRowBytes;
    for (int x = 0; x < kWidth; ++x) bytes[row + x] = pixel(x / kCell, x % kCell, y);
  }
}

constexpr TBytes Build() {
  TBytes bytes{};
  Put32(bytes, 0, 0x0000DE0A);  // signature
  Put32(bytes, 4, 0x00010000);  // raw version: the blocks are stored as they are
  Put32(bytes, 8, kDexBytes);
  Put16(bytes, 12, 8);
  Put32(bytes, 14, kDibBytes);
  Put32(bytes, 18, kDibBytes);
  Put16(bytes, 22, 24);
  constexpr int color = 24, alpha = 24 + kDibBytes;
  PutRgb(bytes, color + 40 + 4 * kOutside, 255, 255, 255);
  PutRgb(bytes, color + 40 + 4 * kRing, 96, 96, 96);
  PutRgb(bytes, color + 40 + 4 * kFace, 255, 255, 255);
  PutRgb(bytes, color + 40 + 4 * kHeldFace, 192, 192, 192);
  PutRgb(bytes, color + 40 + 4 * kDot, 0, 0, 0);
  PutDib(bytes, color, [](int cell, int x, int y) { return ColorIndex(cell, x, y); });
  for (int i = 0; i < 256; ++i) PutRgb(bytes, alpha + 40 + 4 * i, BYTE(i), BYTE(i), BYTE(i));
  PutDib(bytes, alpha, [](int, int x, int y) { return Coverage(x, y); });
  return bytes;
}

}  // namespace radio_strip
