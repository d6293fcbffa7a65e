// The player's two default cursors, drawn here at compile time and built
// into the library as "DIBANDATA" resources: raw DEX images of 8-bit strips
// of 42 x 42 frames side by side. Index 0 is the transparent key (the
// colour of pixel (0, 0)).
//
//   "NCURSOR" 84 x 42, 2 frames: an arrow whose tip is at (4, 2), its
//             face white, then light yellow.
//   "HCURSOR" 168 x 42, 4 frames: the same arrow with a ring about its
//             tip that grows from frame to frame.
#pragma once

#include <array>

#include "platform/base/WinTypes.h"

namespace vxscene::cursor_art {

constexpr int kFrameSide = 42;
constexpr int kHotX = 4, kHotY = 2;

enum : BYTE { kClear = 0, kInk = 1, kFace = 2, kGlow = 3, kRing = 4 };

constexpr int RowBytes(int width) { return (width + 3) / 4 * 4; }
constexpr int DibBytes(int width) { return 40 + 1024 + RowBytes(width) * kFrameSide; }
constexpr int DexBytes(int width) { return 24 + DibBytes(width); }

// The arrow in frame coordinates relative to its tip: a wedge and a stem.
constexpr bool InArrow(int x, int y) {
  if (x < 0 || y < 0) return false;
  if (y < 26 && 3 * x <= 2 * y) return true;
  const int stem = (y - 16) / 2;
  return y >= 16 && y < 34 && x >= stem + 3 && x <= stem + 8;
}

constexpr BYTE ArrowPixel(int x, int y, BYTE face) {
  const int ax = x - kHotX, ay = y - kHotY;
  if (!InArrow(ax, ay)) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (InArrow(ax + dx, ay + dy)) return kInk;
    return kClear;
  }
  return face;
}

constexpr BYTE NormalPixel(int frame, int x, int y) { return ArrowPixel(x, y, frame == 0 ? kFace : kGlow); }

constexpr BYTE HotPixel(int frame, int x, int y) {
  const int dx = x - kHotX, dy = y - kHotY, radius = 6 + 3 * frame;
  const int distance = dx * dx + dy * dy;
  if (distance <= radius * radius && distance >= (radius - 2) * (radius - 2) && !InArrow(dx, dy))
    return kRing;
  return ArrowPixel(x, y, kFace);
}

template <int Width>
using TImage = std::array<BYTE, DexBytes(Width)>;

template <int Width>
constexpr void Put32(TImage<Width>& bytes, int at, DWORD value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = BYTE(value >> (8 * i));
}

template <int Width, typename Pixel>
constexpr TImage<Width> Build(Pixel pixel) {
  TImage<Width> bytes{};
  Put32<Width>(bytes, 0, 0x0000DE0A);  // signature
  Put32<Width>(bytes, 4, 0x00010000);  // raw: the block is stored as it is
  Put32<Width>(bytes, 8, DexBytes(Width));
  bytes[12] = 8;
  Put32<Width>(bytes, 14, DibBytes(Width));
  Put32<Width>(bytes, 18, 0);  // no alpha block
  bytes[22] = 24;
  constexpr int dib = 24;
  Put32<Width>(bytes, dib, 40);
  Put32<Width>(bytes, dib + 4, Width);
  Put32<Width>(bytes, dib + 8, kFrameSide);
  bytes[dib + 12] = 1;
  bytes[dib + 14] = 8;
  constexpr BYTE palette[][3] = {{255, 0, 255}, {0, 0, 0}, {255, 255, 255}, {255, 255, 160}, {0, 120, 215}};
  for (int i = 0; i < 5; ++i) {
    bytes[dib + 40 + 4 * i] = palette[i][2];
    bytes[dib + 40 + 4 * i + 1] = palette[i][1];
    bytes[dib + 40 + 4 * i + 2] = palette[i][0];
  }
  for (int y = 0; y < kFrameSide; ++y) {
    const int row = dib + 40 + 1024 + (kFrameSide - 1 - y) * RowBytes(Width);
    for (int x = 0; x < Width; ++x) bytes[row + x] = pixel(x / kFrameSide, x % kFrameSide, y);
  }
  return bytes;
}

}  // namespace vxscene::cursor_art
