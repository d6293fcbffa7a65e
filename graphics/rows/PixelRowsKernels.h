// The vector row loops, written once over a set of register operations and
// built three times: with SSE2 (PixelRowsSse2.cpp), with SSSE3
// (PixelRowsSsse3.cpp) and with AVX2 (PixelRowsAvx2.cpp), each file compiled
// for its own instructions. Everything here has internal
// linkage and uses no library code (only the compiler's builtins), so that
// nothing built for AVX2 can be shared with code that runs without it. Each
// loop does whole vectors and leaves the rest of the row to the reference
// loop.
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

  // kBytes pixels a step: each of three target registers takes the weight of
  // its pixels, c shl 8 = (A * Weight) with its low byte cleared, spread
  // over their three bytes as 16-bit lanes (Ops::SpreadWeights). Each share is
  // taken as the high half of a product with the weight in the high byte:
  // (c shl 8) * s shr 16 = (c * s) shr 8, each share cut on its own as in
  // the reference.
  static void BlendColorsAlpha(const u8* Source, const u8* Alpha, u8* Target, std::int32_t Count,
                               int Weight) {
    std::int32_t done = 0;
    if (Weight >= 0 && Weight <= 256) {
      const R weight = Ops::Set16(Weight);
      // c = 0 where A * Weight < 256, that is where A is at most this.
      const R untouchedBelow = Ops::Set8(u8(Weight == 0 ? 255 : 255 / Weight));
      for (; done + Ops::kAlphaReach <= Count; done += kBytes) {
        R shares[6];
        Ops::SpreadWeights(Alpha + done, weight, shares);
        const R alpha = Ops::Load(Alpha + done);
        // Steps without an untouched pixel (most, in pictures whose alpha
        // fades in) need not pick the target's own.
        if (Ops::MoveMask8(Ops::CmpEq8(Ops::MinU8(alpha, untouchedBelow), alpha)) == 0) {
          BlendStep<false>(Source + 3 * done, shares, Target + 3 * done);
        } else {
          BlendStep<true>(Source + 3 * done, shares, Target + 3 * done);
        }
      }
    }
    PixelRows::Reference().BlendColorsAlpha(Source + 3 * done, Alpha + done, Target + 3 * done, Count - done,
                                            Weight);
  }

  template <bool kUntouched>
  static void BlendStep(const u8* Source, const R (&Shares)[6], u8* Target) {
    const R highByte = Ops::Set16(0xFF00);
    const R zero = Ops::Zero();
    for (int k = 0; k < 3; ++k) {
      const R t = Ops::Load(Target + k * kBytes);
      const R s = Ops::Load(Source + k * kBytes);
      const R cLo = Shares[2 * k];
      const R cHi = Shares[2 * k + 1];
      const R lo = Ops::Add16(Ops::MulHi16(cLo, Ops::Unpacklo8(s, zero)),
                              Ops::MulHi16(Ops::Sub16(highByte, cLo), Ops::Unpacklo8(t, zero)));
      const R hi = Ops::Add16(Ops::MulHi16(cHi, Ops::Unpackhi8(s, zero)),
                              Ops::MulHi16(Ops::Sub16(highByte, cHi), Ops::Unpackhi8(t, zero)));
      if constexpr (kUntouched) {
        const R c = Ops::PackUs16(Ops::template Srli16<8>(cLo), Ops::template Srli16<8>(cHi));
        Ops::Store(Target + k * kBytes, Ops::Select(Ops::CmpEq8(c, zero), t, Ops::PackUs16(lo, hi)));
      } else {
        Ops::Store(Target + k * kBytes, Ops::PackUs16(lo, hi));
      }
    }
  }

  // The palette look-up goes through the quads one pixel at a time: faster
  // without AVX-512 than a gather or 16-entry byte shuffles over the whole
  // palette. Eight pixels a step, their 24 bytes built in three words and
  // written whole, not at all, or through a mask of the keyed pixels, so
  // that rows with short runs (glyphs) take no branch a pixel; the vectors
  // find the keyed pixels of 64 at a time.
  static void ExpandKeyed(const u8* Source, const PixelRows::TPalette& Palette, u8* Target,
                          std::int32_t Count, int Key) {
    const bool keyed = Key >= 0 && Key <= 255;
    const R key = Ops::Set8(u8(keyed ? Key : 0));
    std::int32_t i = 0;
    for (; i + 64 <= Count; i += 64) {
      std::uint64_t skipped = 0;
      for (int k = 0; keyed && k < 64 / kBytes; ++k)
        skipped |= std::uint64_t(Ops::MoveMask8(Ops::CmpEq8(Ops::Load(Source + i + k * kBytes), key)))
                   << (k * kBytes);
      for (int k = 0; k < 64; k += 8)
        PutEight(Source + i + k, Palette.Quads, Target + 3 * (i + k), unsigned(skipped >> k) & 0xFF);
    }
    for (; i + 8 <= Count; i += 8)
      PutEight(Source + i, Palette.Quads, Target + 3 * i, keyed ? KeyedOfEight(Source + i, u8(Key)) : 0);
    if (i < Count) PixelRows::Reference().ExpandKeyed(Source + i, Palette, Target + 3 * i, Count - i, Key);
  }

  // Bit k set where index k of the eight equals Key, found in one word as
  // short rows (glyphs) take many of these: the high bit of each byte of
  // x = indices xor keys set where the byte is zero (no carry crosses a
  // byte), then the eight high bits gathered into one byte.
  static unsigned KeyedOfEight(const u8* Source, u8 Key) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    std::uint64_t x;
    __builtin_memcpy(&x, Source, 8);
    x ^= 0x0101010101010101 * std::uint64_t(Key);
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    return unsigned((zero >> 7) * 0x0102040810204080 >> 56);
  }

  static std::uint64_t ColorOf(const u8* Quads, u8 Index) {
    std::uint32_t quad;
    __builtin_memcpy(&quad, Quads + 4 * Index, 4);
    return quad & 0xFFFFFF;
  }

  // Byte b of the 24 of eight pixels is all ones where pixel b / 3 is
  // skipped, for each pattern of skipped pixels (bit k for pixel k).
  struct TSkipMasks {
    std::uint64_t Words[256][3];
    constexpr TSkipMasks() : Words() {
      for (int pattern = 0; pattern < 256; ++pattern)
        for (int b = 0; b < 24; ++b)
          if (pattern >> (b / 3) & 1) Words[pattern][b / 8] |= std::uint64_t(0xFF) << (8 * (b % 8));
    }
  };
  static constexpr TSkipMasks kSkipMasks{};

  // Eight pixels through the palette, those whose bit of Skipped is set
  // left as they are.
  static void PutEight(const u8* Source, const u8* Quads, u8* Target, unsigned Skipped) {
    if (Skipped == 0xFF) return;
    if (Skipped == 0) {
      PutEightWhole(Source, Quads, Target);
      return;
    }
    std::uint64_t c[8];
    for (int k = 0; k < 8; ++k) c[k] = ColorOf(Quads, Source[k]);
    std::uint64_t words[3] = {c[0] | c[1] << 24 | c[2] << 48,
                              c[2] >> 16 | c[3] << 8 | c[4] << 32 | c[5] << 56,
                              c[5] >> 8 | c[6] << 16 | c[7] << 40};
    PutWords(words, Target, Skipped);
  }

  // All eight, a store a pixel: each quad written whole, its spare byte
  // landing on the next pixel's first, which that pixel's store writes
  // after it; the last store takes the last pixel's three bytes behind the
  // red of the one before, so that nothing past the eight is written.
  static void PutEightWhole(const u8* Source, const u8* Quads, u8* Target) {
    std::uint64_t indices;
    __builtin_memcpy(&indices, Source, 8);
    std::uint32_t quads[8];
    for (int k = 0; k < 8; ++k) __builtin_memcpy(&quads[k], Quads + 4 * (indices >> 8 * k & 0xFF), 4);
    for (int k = 0; k < 7; ++k) __builtin_memcpy(Target + 3 * k, &quads[k], 4);
    const std::uint32_t last = (quads[6] >> 16 & 0xFF) | quads[7] << 8;
    __builtin_memcpy(Target + 20, &last, 4);
  }

  // 32 pixels a step: the indices compared with the kept ones in one go
  // (a step with any changed looked up again whole), then the kept colours
  // written whole, not at all, or through a mask of the keyed pixels spread
  // over their three bytes (by a byte shuffle, or eight pixels at a time
  // from a table of their masks).
  static void ExpandKeyedKept(const PixelRows::TKeptRows& Rows, const PixelRows::TPalette& Palette, int Key) {
    if (Key >= 0 && Key <= 255) {
      KeptRows<true>(Rows, Palette, Key);
    } else {
      KeptRows<false>(Rows, Palette, Key);
    }
  }

  // 32 pixels a step on either register size, so that a step's branches
  // are taken as seldom.
  static constexpr int kKeptStep = 32;

  template <bool kKeyed>
  static void KeptRows(const PixelRows::TKeptRows& Rows, const PixelRows::TPalette& Palette, int Key) {
    const R key = Ops::Set8(u8(kKeyed ? Key : 0));
    const std::int32_t whole = Rows.Count - Rows.Count % kKeptStep;
    const u8* source = Rows.Source;
    u8* keptIndices = Rows.KeptIndices;
    u8* keptColors = Rows.KeptColors;
    u8* target = Rows.Target;
    for (std::int32_t row = 0; row < Rows.Rows; ++row) {
      for (std::int32_t i = 0; i < whole; i += kKeptStep)
        KeptStep<kKeyed>(source + i, Palette.Quads, keptIndices + i, keptColors + 3 * i, target + 3 * i, key);
      if (whole < Rows.Count)
        PixelRows::Reference().ExpandKeyedKept(
            {source + whole, 0, keptIndices + whole, keptColors + 3 * whole, target + 3 * whole, 0,
             Rows.Count - whole, 1},
            Palette, Key);
      source += Rows.SourceStride;
      keptIndices += Rows.SourceStride;
      keptColors += 3 * Rows.SourceStride;
      target += Rows.TargetStride;
    }
  }

  // One step of a row: its indices, kept indices, kept colours and target.
  template <bool kKeyed>
  [[gnu::always_inline]] static void KeptStep(const u8* Source, const u8* Quads, u8* KeptIndices,
                                              u8* KeptColors, u8* Target, R KeyBytes) {
    constexpr int kStep = kKeptStep;
    constexpr int kRegisters = kStep / kBytes;
    R indices[kRegisters];
    std::uint32_t same = 0;
    std::uint32_t skipped = 0;
    for (int r = 0; r < kRegisters; ++r) {
      indices[r] = Ops::Load(Source + r * kBytes);
      same |= Ops::MoveMask8(Ops::CmpEq8(indices[r], Ops::Load(KeptIndices + r * kBytes))) << (r * kBytes);
      if (kKeyed) skipped |= Ops::MoveMask8(Ops::CmpEq8(indices[r], KeyBytes)) << (r * kBytes);
    }
    if (same != ~std::uint32_t(0)) {
      for (int k = 0; k < kStep; k += 8) PutEight(Source + k, Quads, KeptColors + 3 * k, 0);
      for (int r = 0; r < kRegisters; ++r) Ops::Store(KeptIndices + r * kBytes, indices[r]);
    }
    if (skipped == ~std::uint32_t(0)) return;
    if (skipped == 0) {
      for (int k = 0; k < 3 * kStep; k += kBytes) Ops::Store(Target + k, Ops::Load(KeptColors + k));
    } else if constexpr (Ops::kSpreads) {
      // Each register's pixels whole, not at all, or through their mask.
      constexpr std::uint32_t kAll = kBytes == 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << kBytes) - 1;
      for (int r = 0; r < kRegisters; ++r) {
        const std::uint32_t registerSkipped = (skipped >> (r * kBytes)) & kAll;
        if (registerSkipped == kAll) continue;
        const R skip = Ops::CmpEq8(indices[r], KeyBytes);
        for (int k = 3 * r; k < 3 * r + 3; ++k) {
          const R color = Ops::Load(KeptColors + k * kBytes);
          Ops::Store(Target + k * kBytes,
                     registerSkipped == 0
                         ? color
                         : Ops::Select(Ops::Spread(skip, k - 3 * r), Ops::Load(Target + k * kBytes), color));
        }
      }
    } else {
      for (int k = 0; k < kStep; k += 8)
        if (const unsigned eight = (skipped >> k) & 0xFF; eight != 0xFF)
          Ops::PutEightMasked(KeptColors + 3 * k, eight == 0 ? nullptr : kSkipMasks.Words[eight],
                              Target + 3 * k);
    }
  }

  // The 24 bytes of eight pixels over the target's, but for the pixels
  // whose bit of Skipped is set.
  static void PutWords(std::uint64_t (&Words)[3], u8* Target, unsigned Skipped) {
    if (Skipped != 0) {
      std::uint64_t old[3];
      __builtin_memcpy(old, Target, 24);
      const std::uint64_t* mask = kSkipMasks.Words[Skipped];
      for (int k = 0; k < 3; ++k) Words[k] = (Words[k] & ~mask[k]) | (old[k] & mask[k]);
    }
    __builtin_memcpy(Target, Words, 24);
  }

  static constexpr PixelRows::TRowLoops Table(const char* Name) {
    return PixelRows::TRowLoops{Name,  CopyKeyed,   ExpandKeyed,     ExpandKeyedKept,
                                Merge, BlendColors, BlendColorsAlpha};
  }
};

}  // namespace
