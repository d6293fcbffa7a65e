// The vector row loops, written once over a set of register operations and
// built twice: with SSE2 (PixelRowsSse2.cpp) and with AVX2
// (PixelRowsAvx2.cpp, compiled for AVX2). Everything here has internal
// linkage and uses no library code, so that nothing built for AVX2 can be
// shared with code that runs without it. Each loop does whole vectors and
// leaves the rest of the row to the reference loop.
#pragma once

#include <cstdint>

#include "graphics/rows/PixelRows.h"

namespace {

using u8 = std::uint8_t;

// Ops describes a register of Ops::kBytes bytes: loads and stores at any
// address, 8- and 16-bit lanes, and unpacking and packing that pair up
// within each 16-byte lane.
template <typename Ops>
struct TKernels {
  using R = typename Ops::R;
  static constexpr int kBytes = Ops::kBytes;

  // floor(x / 100) in each 16-bit lane, for x up to 25500.
  static R Div100(R x) { return Ops::template Srli16<6>(Ops::MulHi16(x, Ops::Set16(41944))); }
  // x div 2 in each byte: at 50 % every share is half of a byte.
  static R Half8(R x) { return Ops::And(Ops::template Srli16<1>(x), Ops::Set8(0x7F)); }

  static void CopyKeyed(const u8* Source, u8* Target, std::int32_t Count, u8 Key) {
    const R key = Ops::Set8(Key);
    std::int32_t i = 0;
    for (; i + kBytes <= Count; i += kBytes) {
      const R s = Ops::Load(Source + i);
      Ops::Store(Target + i, Ops::Select(Ops::CmpEq8(s, key), Ops::Load(Target + i), s));
    }
    PixelRows::Reference().CopyKeyed(Source + i, Target + i, Count - i, Key);
  }

  // The new colour's share repeats every three bytes, so three registers of
  // it cover whole pixels.
  static void Merge(std::uint32_t Color, std::uint16_t Percent, u8* Target, std::int32_t Count) {
    std::int32_t done = 0;
    if (Percent <= 100) {
      const u8 channels[3] = {u8(Color >> 16), u8(Color >> 8), u8(Color)};
      const u8 shares[3] = {u8(Percent * channels[0] / 100), u8(Percent * channels[1] / 100),
                            u8(Percent * channels[2] / 100)};
      // Register k starts on channel (k * kBytes) mod 3 of the pattern.
      u8 pattern[kBytes + 2];
      for (int j = 0; j < kBytes + 2; ++j) pattern[j] = shares[j % 3];
      const R share[3] = {Ops::Load(pattern), Ops::Load(pattern + kBytes % 3),
                          Ops::Load(pattern + 2 * kBytes % 3)};
      const R keep = Ops::Set16(std::int16_t(100 - Percent));
      const R zero = Ops::Zero();
      for (; done + kBytes <= Count; done += kBytes) {
        u8* row = Target + 3 * done;
        for (int k = 0; k < 3; ++k) {
          const R t = Ops::Load(row + k * kBytes);
          if (Percent == 50) {
            Ops::Store(row + k * kBytes, Ops::Add8(Half8(t), share[k]));
            continue;
          }
          const R lo = Div100(Ops::MulLo16(Ops::Unpacklo8(t, zero), keep));
          const R hi = Div100(Ops::MulLo16(Ops::Unpackhi8(t, zero), keep));
          Ops::Store(row + k * kBytes, Ops::Add8(Ops::PackUs16(lo, hi), share[k]));
        }
      }
    }
    PixelRows::Reference().Merge(Color, Percent, Target + 3 * done, Count - done);
  }

  static void BlendColors(const u8* Source, u8* Target, std::int32_t Count, std::uint16_t Percent) {
    std::int32_t done = 0;
    if (Percent <= 100) {
      const R keep = Ops::Set16(std::int16_t(100 - Percent));
      const R take = Ops::Set16(std::int16_t(Percent));
      const R zero = Ops::Zero();
      // Whole steps of kBytes pixels, so that the rest starts on a pixel.
      const std::int32_t bytes = 3 * (Count - Count % kBytes);
      for (; done < bytes; done += kBytes) {
        const R t = Ops::Load(Target + done);
        const R s = Ops::Load(Source + done);
        if (Percent == 50) {
          Ops::Store(Target + done, Ops::Add8(Half8(t), Half8(s)));
          continue;
        }
        const R lo = Ops::Add16(Div100(Ops::MulLo16(Ops::Unpacklo8(t, zero), keep)),
                                Div100(Ops::MulLo16(Ops::Unpacklo8(s, zero), take)));
        const R hi = Ops::Add16(Div100(Ops::MulLo16(Ops::Unpackhi8(t, zero), keep)),
                                Div100(Ops::MulLo16(Ops::Unpackhi8(s, zero), take)));
        Ops::Store(Target + done, Ops::PackUs16(lo, hi));
      }
      done /= 3;
    }
    PixelRows::Reference().BlendColors(Source + 3 * done, Target + 3 * done, Count - done, Percent);
  }

  // kBytes pixels a step: each of three target registers takes the alpha of
  // its pixels spread over their three bytes. Each share is taken as the
  // high half of a product with the weight in the high byte: (c shl 8) * s
  // shr 16 = (c * s) shr 8, each share cut on its own as in the reference.
  static void BlendColorsAlpha(const u8* Source, const u8* Alpha, u8* Target, std::int32_t Count,
                               int Weight) {
    std::int32_t done = 0;
    if (Weight >= 0 && Weight <= 256) {
      const R weight = Ops::Set16(Weight);
      const R highByte = Ops::Set16(0xFF00);
      const R zero = Ops::Zero();
      for (; done + Ops::kAlphaReach <= Count; done += kBytes) {
        u8* row = Target + 3 * done;
        const u8* source = Source + 3 * done;
        for (int k = 0; k < 3; ++k) {
          const R a = Ops::SpreadAlpha(Alpha + done, k);
          const R t = Ops::Load(row + k * kBytes);
          const R s = Ops::Load(source + k * kBytes);
          // c shl 8 = (A * Weight) with its low byte cleared.
          const R cLo = Ops::And(Ops::MulLo16(Ops::Unpacklo8(a, zero), weight), highByte);
          const R cHi = Ops::And(Ops::MulLo16(Ops::Unpackhi8(a, zero), weight), highByte);
          const R lo = Ops::Add16(Ops::MulHi16(cLo, Ops::Unpacklo8(s, zero)),
                                  Ops::MulHi16(Ops::Sub16(highByte, cLo), Ops::Unpacklo8(t, zero)));
          const R hi = Ops::Add16(Ops::MulHi16(cHi, Ops::Unpackhi8(s, zero)),
                                  Ops::MulHi16(Ops::Sub16(highByte, cHi), Ops::Unpackhi8(t, zero)));
          const R c = Ops::PackUs16(Ops::template Srli16<8>(cLo), Ops::template Srli16<8>(cHi));
          const R untouched = Ops::CmpEq8(c, zero);
          Ops::Store(row + k * kBytes, Ops::Select(untouched, t, Ops::PackUs16(lo, hi)));
        }
      }
    }
    PixelRows::Reference().BlendColorsAlpha(Source + 3 * done, Alpha + done, Target + 3 * done, Count - done,
                                            Weight);
  }

  static constexpr PixelRows::TRowLoops Table(const char* Name) {
    return PixelRows::TRowLoops{Name, CopyKeyed, Ops::ExpandKeyed, Merge, BlendColors, BlendColorsAlpha};
  }
};

}  // namespace
