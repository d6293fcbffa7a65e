/*
 * Works on single runs of pixels: copies or translates 8-bit indices, expands them through a
 * palette into three-byte colours, and darkens or blends colours in place. The keyed routines skip
 * positions whose source or mask byte equals Key and leave the target there as it was. Source and
 * target steps are in bytes, Count is in pixels, and a Count of zero or less changes nothing.
 * Bounds are not checked here, so a caller has to clip the run first.
 */
#include "DibAsm.h"

#include <cstdint>
#include <cstring>

namespace DibAsm {

namespace {

void PutColor(BYTE* pixel, const RGBQUAD& entry) {
  pixel[0] = entry.rgbBlue;
  pixel[1] = entry.rgbGreen;
  pixel[2] = entry.rgbRed;
}

// The division truncates: 50 percent of 255 is 127. The result fits a byte for percentages up to
// 100.
BYTE Scaled(int channel, int percent) { return BYTE(channel * percent / 100); }

// A row of 48 bytes (16 pixels) holds whole pixels and whole vector lanes.
constexpr int kPatternPixels = 16;
constexpr int kPatternBytes = 3 * kPatternPixels;

}  // namespace

void CopyKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count, BYTE Key) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, ++Target) {
    if (*Source != Key) *Target = *Source;
  }
}

void CopyIndices(const BYTE* Source, std::ptrdiff_t SourceStep, BYTE* Target, LONG Count) {
  if (SourceStep == 1) {
    // The test keeps a negative Count from turning into a huge size_t.
    if (Count > 0) std::memmove(Target, Source, std::size_t(Count));
    return;
  }
  for (LONG i = 0; i < Count; ++i, Source += SourceStep) Target[i] = *Source;
}

void ShadowKeyed(const BYTE* Mask, std::ptrdiff_t MaskStep, BYTE* Target, LONG Count, BYTE Key,
                 const BYTE* Table) {
  for (LONG i = 0; i < Count; ++i, Mask += MaskStep, ++Target) {
    // The mask only decides whether to write; the table is looked up by the target's own old
    // index.
    if (*Mask != Key) *Target = Table[*Target];
  }
}

void Translate(const BYTE* Table, BYTE* Target, LONG Count) {
  for (LONG i = 0; i < Count; ++i) Target[i] = Table[Target[i]];
}

void Fill(COLORREF Color, BYTE* Target, LONG Count) {
  const RGBQUAD entry{GetBValue(Color), GetGValue(Color), GetRValue(Color), 0};
  for (LONG i = 0; i < Count; ++i, Target += 3) PutColor(Target, entry);
}

void Expand(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette, BYTE* Target,
            std::ptrdiff_t TargetStep, LONG Count) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Target += TargetStep) {
    PutColor(Target, Palette[*Source]);
  }
}

void ExpandKeyed(const BYTE* Source, std::ptrdiff_t SourceStep, const RGBQUAD* Palette,
                 BYTE* Target, std::ptrdiff_t TargetStep, LONG Count, BYTE Key) {
  for (LONG i = 0; i < Count; ++i, Source += SourceStep, Target += TargetStep) {
    if (*Source != Key) PutColor(Target, Palette[*Source]);
  }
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

// The two shares are truncated separately, so 50 percent of 255 over 255 gives 127 + 127 = 254.
// Both loops must round alike, or a pixel's colour would depend on its place in the run.
void Merge(COLORREF Color, WORD Percent, BYTE* Target, LONG Count) {
  const int keep = 100 - int(Percent);
  const BYTE channels[3] = {GetBValue(Color), GetGValue(Color), GetRValue(Color)};
  const std::size_t bytes = 3 * std::size_t(Count > 0 ? Count : 0);
  std::size_t i = 0;
  // Above 100 percent keep is negative, which the unsigned 16-bit products cannot hold, so such a
  // run goes wholly through the last loop.
  if (Percent <= 100 && Count >= kPatternPixels) {
    // The new colour's share is the same for every pixel: a repeating
    // pattern. Within 0 to 100 percent every product fits in 16 bits, which
    // lets the compiler divide whole vectors at once.
    std::uint16_t share[kPatternBytes];
    for (int j = 0; j < kPatternBytes; ++j)
      share[j] = std::uint16_t(Percent * channels[j % 3] / 100);
    const auto keep16 = std::uint16_t(keep);
    for (; i + kPatternBytes <= bytes; i += kPatternBytes) {
      BYTE* chunk = Target + i;
      for (int j = 0; j < kPatternBytes; ++j) {
        chunk[j] = BYTE(share[j] + std::uint16_t(keep16 * chunk[j]) / 100);
      }
    }
  }
  // Handles what the blocks left over. i starts at a multiple of 48, hence of 3, so i % 3 still
  // names the right channel.
  for (; i < bytes; ++i) {
    Target[i] = BYTE(int(Percent) * channels[i % 3] / 100 + keep * Target[i] / 100);
  }
}

}  // namespace DibAsm
