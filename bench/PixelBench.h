// What the pixel benchmarks share: pixman's own 32-bit copy of a DIB object
// (pixman's best format, made once outside the timed loop), the check that
// our picture and pixman's agree before the two are timed, and the memcpy of the same bytes that
// stands for the memory's limit.
#pragma once

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/PeerComparison.h"
#include "graphics/dib/DibObj.h"

namespace pixelbench {

// A top-down picture in one of pixman's formats (8, 24 or 32 bits a pixel),
// rows 4-byte aligned.
struct TPixmanPicture {
  int Width = 0;
  int Height = 0;
  int BytesPerPixel = 0;
  int Stride = 0;
  std::vector<std::uint32_t> Storage;
  pixman_image_t* Image = nullptr;

  TPixmanPicture(int Width_, int Height_, pixman_format_code_t Format)
      : Width(Width_),
        Height(Height_),
        BytesPerPixel(PIXMAN_FORMAT_BPP(Format) / 8),
        Stride((Width_ * BytesPerPixel + 3) & ~3),
        Storage(std::size_t(Stride / 4) * std::size_t(Height_)) {
    Image = pixman_image_create_bits(Format, Width, Height, Storage.data(), Stride);
  }
  ~TPixmanPicture() { pixman_image_unref(Image); }
  TPixmanPicture(const TPixmanPicture&) = delete;
  TPixmanPicture& operator=(const TPixmanPicture&) = delete;

  BYTE* At(int X, int Y) {
    return reinterpret_cast<BYTE*>(Storage.data()) + std::size_t(Y) * Stride + std::size_t(X) * BytesPerPixel;
  }
  const BYTE* At(int X, int Y) const { return const_cast<TPixmanPicture*>(this)->At(X, Y); }
  // 0xAARRGGBB for 32 bits, 0x00RRGGBB for 24, the byte for 8.
  void Put(int X, int Y, std::uint32_t Value) {
    BYTE* p = At(X, Y);
    for (int i = 0; i < BytesPerPixel; ++i) p[i] = BYTE(Value >> (8 * i));
  }
  std::uint32_t ColorAt(int X, int Y) const {
    const BYTE* p = At(X, Y);
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
  }
  // Every pixel from Value(x, y).
  template <typename Value>
  void Fill(Value&& value) {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) Put(x, y, value(x, y));
  }
};

// The colour of pixel (x, y) of an 8- or 24-bit object as 0x00RRGGBB.
inline std::uint32_t ColorAt(const TDibBaseObj& Dib, LONG X, LONG Y) {
  const BYTE* p = Dib.PixelAddress(X, Y);
  if (Dib.BytesPerPixel == 1) {
    const RGBQUAD& e = Dib.DibPal[*p];
    return std::uint32_t(e.rgbRed) << 16 | std::uint32_t(e.rgbGreen) << 8 | e.rgbBlue;
  }
  return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// The object's colours in a 24- or 32-bit picture (alpha byte 0xFF), or its
// indices in an 8-bit one.
inline void CopyToPixman(const TDibBaseObj& Dib, TPixmanPicture& Picture) {
  Picture.Fill([&](int x, int y) {
    if (Picture.BytesPerPixel == 1) return std::uint32_t(*Dib.PixelAddress(x, y));
    return 0xFF000000u | ColorAt(Dib, x, y);
  });
}

inline int ChannelDifference(std::uint32_t A, std::uint32_t B) {
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF));
    if (d > largest) largest = d;
  }
  return largest;
}

// The largest difference of one channel between our 24-bit picture and
// pixman's picture of the same size.
inline int LargestDifference(const TDib24Bits& Ours, const TPixmanPicture& Peer) {
  int largest = 0;
  for (LONG y = 0; y < Ours.Height; ++y)
    for (LONG x = 0; x < Ours.Width; ++x) {
      largest = std::max(largest, ChannelDifference(ColorAt(Ours, x, y), Peer.ColorAt(x, y)));
    }
  return largest;
}
// Why the pictures do not agree (they differ by more than Tolerance steps
// in some channel); empty when they do.
inline std::string Disagreement(const TDib24Bits& Ours, const TPixmanPicture& Peer, int Tolerance) {
  const int difference = LargestDifference(Ours, Peer);
  return difference <= Tolerance ? std::string()
                                 : "ours and pixman differ by " + std::to_string(difference) + " steps";
}

// Both sides draw once, then Check tells whether their pictures agree.
inline peercompare::TComparison CompareDrawing(std::function<void()> Ours, std::function<void()> Peer,
                                               const std::function<std::string()>& Check) {
  Ours();
  Peer();
  return {std::move(Ours), std::move(Peer), Check()};
}

// memcpy of Bytes bytes from one buffer to another: what reading and writing
// the same bytes costs at the memory's speed.
inline void MemcpyLimit(benchmark::State& State, std::size_t Bytes) {
  std::vector<BYTE> from(Bytes, 1);
  std::vector<BYTE> to(Bytes, 2);
  for (auto _ : State) {
    std::memcpy(to.data(), from.data(), Bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace pixelbench
