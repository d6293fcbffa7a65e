// The pictures of a sound object, drawn here at compile time so that the
// library carries them as RT_BITMAP resources: "EDSPEAKER", a 24 × 24
// speaker sending out one grey wave, and "FMSOUNDOBJ", three 24 × 24 frames
// side by side of a playing speaker sending out one, two and three blue
// waves. Both are 8-bit packed DIBs with a four-colour table.
#pragma once

#include <array>
#include <cstddef>

#include "foundation/drawing/PackedDib.h"
#include "platform/base/WinTypes.h"

namespace speaker_pictures {

constexpr int kCell = 24;
constexpr int kFrames = 3;
constexpr DWORD kColors = 4;
enum : BYTE { kPaper = 0, kInk = 1, kBody = 2, kWave = 3 };
// Colour-table entries read as little-endian DWORDs: 0x00RRGGBB.
constexpr std::array<DWORD, kColors> kTable = {0xFFFFFF, 0x000000, 0x404040, 0x0000C0};

template <int Width>
using TDib = std::array<BYTE, packed_dib::Size(Width, kCell, 8, kColors)>;

constexpr int Abs(int v) { return v < 0 ? -v : v; }

// Pixel of the cell at (x, y), top-down, with `waves` waves of `color`.
constexpr BYTE SpeakerPixel(int x, int y, int waves, BYTE color) {
  const bool bodyBox = x >= 3 && x <= 7 && y >= 8 && y <= 15;
  if (bodyBox) return x == 3 || x == 7 || y == 8 || y == 15 ? kInk : kBody;
  // The cone widens from the body to x = 13.
  if (x >= 8 && x <= 13) {
    const int spread = x - 8;
    const int top = 8 - spread;
    const int bottom = 15 + spread;
    if (y == top || y == bottom || (x == 13 && y > top && y < bottom)) return kInk;
    if (y > top && y < bottom) return kBody;
  }
  // Wave j: a ring about (12, 12) of radius 5 + 3j, right of the cone.
  for (int j = 0; j < waves; ++j) {
    const int r = 5 + 3 * j;
    const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
    if (x > 14 && Abs(d - r * r) <= r && Abs(y - 12) <= r * 3 / 4) return color;
  }
  return kPaper;
}

template <int Width>
constexpr TDib<Width> Build(int firstWaves, BYTE color) {
  TDib<Width> dib{};
  packed_dib::WriteHeader(dib.data(), Width, kCell, 8, kColors, kTable);
  BYTE* rows = packed_dib::Rows(dib.data(), kColors);
  for (int row = 0; row < kCell; ++row) {
    const int y = kCell - 1 - row;  // rows are stored bottom-up
    for (int x = 0; x < Width; ++x)
      rows[std::size_t(row) * packed_dib::Stride(Width, 8) + std::size_t(x)] =
          SpeakerPixel(x % kCell, y, firstWaves + x / kCell, color);
  }
  return dib;
}

constexpr TDib<kCell> kSpeaker = Build<kCell>(1, kBody);
constexpr TDib<kCell* kFrames> kPlaying = Build<kCell * kFrames>(1, kWave);

}  // namespace speaker_pictures
