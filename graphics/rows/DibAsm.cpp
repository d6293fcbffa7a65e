#include "graphics/rows/DibAsm.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/rows/PixelRows.h"

namespace DibAsm {

namespace {

void PutColor(BYTE* pixel, const RGBQUAD& entry) {
  pixel[0] = entry.rgbBlue;
  pixel[1] = entry.rgbGreen;
  pixel[2] = entry.rgbRed;
}

BYTE Scaled(int channel, int percent) { return BYTE(channel * percent / 100); }

}  // namespace

void Scalar::CopyKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count, BYTE Key) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, ++Target) {
    if (*Source != Key) *Target = *Source;
  }
}

void CopyKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count, BYTE Key) {
  if (SourceStep == 1) {
    PixelRows::Best().CopyKeyed(Source, Target, Count, Key);
  } else {
    Scalar::CopyKeyed(Source, SourceStep, Target, Count, Key);
  }
}

void CopyIndices(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count) {
  if (SourceStep == 1) {
    if (Count > 0) std::memmove(Target, Source, std::size_t(Count));
    return;
  }
  for (LONG i = 0; i < Count; ++i, Source += SourceStep) Target[i] = *Source;
}

void ShadowKeyed(const BYTE* Mask, std::ptrdiff_t MaskStep, BYTE* Target, LONG Count, BYTE Key,
                 const BYTE* Table) {
  for (LONG i = 0; i < Count; ++i, Mask += MaskStep, ++Target) {
    if (*Mask != Key) *Target = Table[*Target];
  }
}

void Translate(const BYTE* Table, BYTE* Target, LONG Count) {
  for (LONG i = 0; i < Count; ++i) Target[i] = Table[Target[i]];
}

void Scalar::Fill(COLORREF Color, BYTE* Target, LONG Count) {
  const RGBQUAD entry{GetBValue(Color), GetGValue(Color), GetRValue(Color), 0};
  for (LONG i = 0; i < Count; ++i, Target += 3) PutColor(Target, entry);
}

// The colour repeats every three bytes, so three 16-byte registers of it
// cover sixteen pixels whatever byte they start on. The row is written in
// such blocks from its first 16-byte boundary on, so that no store splits a
// cache line, and the bytes before and after it from the same pattern.
void Fill(COLORREF Color, BYTE* Target, LONG Count) {
  constexpr std::size_t kBlockBytes = 48;
  const std::size_t bytes = 3 * std::size_t(std::max<LONG>(Count, 0));
  if (bytes < 2 * kBlockBytes) {
    Scalar::Fill(Color, Target, Count);
    return;
  }
  // Two bytes beyond a block, so that it can start on any channel.
  BYTE pattern[kBlockBytes + 3];
  Scalar::Fill(Color, pattern, LONG(sizeof pattern / 3));
  const std::size_t head = (16 - reinterpret_cast<std::uintptr_t>(Target) % 16) % 16;
  std::memcpy(Target, pattern, head);
  const BYTE* phase = pattern + head % 3;
  const __m128i blocks[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(phase)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(phase + 16)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(phase + 32))};
  std::size_t done = head;
  for (; bytes - done >= kBlockBytes; done += kBlockBytes) {
    __m128i* block = reinterpret_cast<__m128i*>(Target + done);
    _mm_store_si128(block, blocks[0]);
    _mm_store_si128(block + 1, blocks[1]);
    _mm_store_si128(block + 2, blocks[2]);
  }
  std::memcpy(Target + done, pattern + done % 3, bytes - done);
}

void Scalar::ExpandKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
                         std::ptrdiff_t TargetStep, LONG Count, int Key) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Target += TargetStep) {
    if (*Source != Key) PutColor(Target, Palette[*Source]);
  }
}

void ExpandKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, const PixelRows::TPalette& Palette,
                 BYTE* Target, std::ptrdiff_t TargetStep, LONG Count, int Key) {
  if (SourceStep == 1 && TargetStep == 3) {
    PixelRows::Best().ExpandKeyed(Source, Palette, Target, Count, Key);
  } else {
    Scalar::ExpandKeyed(Source, SourceStep, reinterpret_cast<const RGBQUAD*>(Palette.Quads), Target,
                        TargetStep, Count, Key);
  }
}

void Expand(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
            std::ptrdiff_t TargetStep, LONG Count) {
  ExpandKeyed(Source, SourceStep, PixelRows::PaletteOf(reinterpret_cast<const std::uint8_t*>(Palette)),
              Target, TargetStep, Count, -1);
}

void ExpandKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
                 std::ptrdiff_t TargetStep, LONG Count, BYTE Key) {
  ExpandKeyed(Source, SourceStep, PixelRows::PaletteOf(reinterpret_cast<const std::uint8_t*>(Palette)),
              Target, TargetStep, Count, int(Key));
}

void DarkenKeyed(const BYTE* Mask, std::ptrdiff_t MaskStep, BYTE* Target, LONG Count, BYTE Key,
                 WORD Percent) {
  for (LONG i = 0; i < Count; ++i, Mask += MaskStep, Target += 3) {
    if (*Mask == Key) continue;
    for (int c = 0; c < 3; ++c) Target[c] = Scaled(Target[c], Percent);
  }
}

void Darken(BYTE* Target, LONG Count, WORD Percent) {
  const std::size_t bytes = 3 * std::size_t(Count > 0 ? Count : 0);
  for (std::size_t i = 0; i < bytes; ++i) Target[i] = Scaled(Target[i], Percent);
}

void Scalar::Merge(COLORREF Color, WORD Percent, BYTE* Target, LONG Count) {
  const int keep = 100 - int(Percent);
  const BYTE channels[3] = {GetBValue(Color), GetGValue(Color), GetRValue(Color)};
  const std::size_t bytes = 3 * std::size_t(Count > 0 ? Count : 0);
  for (std::size_t i = 0; i < bytes; ++i) {
    Target[i] = BYTE(int(Percent) * channels[i % 3] / 100 + keep * Target[i] / 100);
  }
}

void Merge(COLORREF Color, WORD Percent, BYTE* Target, LONG Count) {
  PixelRows::Best().Merge(Color, Percent, Target, Count);
}

}  // namespace DibAsm
