#include "platform/gdi/bitmaps/NearestRows.h"

#include <immintrin.h>

#include <algorithm>

namespace {

using ProcessorPath::TPath;

// One group from its window: a byte shuffle of 16 bytes or of 4 four-byte
// pixels (SSSE3), a permute of 8 four-byte pixels (AVX2).
struct TShuffleBytes {
  static constexpr int kPixels = 16;
  __attribute__((target("ssse3"))) void operator()(const std::uint8_t* Window, const std::uint8_t* Places,
                                                   std::uint8_t* Target) const {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Window));
    const __m128i places = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Places));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Target), _mm_shuffle_epi8(window, places));
  }
};

struct TShufflePixels {
  static constexpr int kPixels = 4;
  __attribute__((target("ssse3"))) void operator()(const std::uint32_t* Window, const std::uint32_t* Places,
                                                   std::uint32_t* Target) const {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Window));
    const __m128i places = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Places));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Target), _mm_shuffle_epi8(window, places));
  }
};

struct TPermutePixels {
  static constexpr int kPixels = 8;
  __attribute__((target("avx2"))) void operator()(const std::uint32_t* Window, const std::uint32_t* Places,
                                                  std::uint32_t* Target) const {
    const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Window));
    const __m256i places = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Places));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Target), _mm256_permutevar8x32_epi32(window, places));
  }
};

// The whole groups of a row: those with a window through it, the others
// through the reference loop. Built into each caller, which is compiled for
// the instructions its window takes.
template <typename Pixel, typename PickWindow>
[[gnu::always_inline]] inline void PickGroups(const Pixel* Source, const std::int32_t* Offsets,
                                              const std::int32_t* Windows, const Pixel* Places, int Groups,
                                              Pixel* Target) {
  constexpr int kGroup = PickWindow::kPixels;
  for (int g = 0; g < Groups; ++g, Offsets += kGroup, Places += kGroup, Target += kGroup) {
    if (Windows[g] < 0) {
      PickNearest(Source, Offsets, Target, kGroup);
    } else {
      PickWindow()(Source + Windows[g], Places, Target);
    }
  }
}

__attribute__((target("ssse3"))) void PickGroups(const std::uint8_t* Source, const std::int32_t* Offsets,
                                                 const std::int32_t* Windows, const std::uint8_t* Places,
                                                 int Groups, TPath, std::uint8_t* Target) {
  PickGroups<std::uint8_t, TShuffleBytes>(Source, Offsets, Windows, Places, Groups, Target);
}

__attribute__((target("ssse3"))) void ShufflePixelGroups(const std::uint32_t* Source,
                                                         const std::int32_t* Offsets,
                                                         const std::int32_t* Windows,
                                                         const std::uint32_t* Places, int Groups,
                                                         std::uint32_t* Target) {
  PickGroups<std::uint32_t, TShufflePixels>(Source, Offsets, Windows, Places, Groups, Target);
}

__attribute__((target("avx2"))) void PermutePixelGroups(const std::uint32_t* Source,
                                                        const std::int32_t* Offsets,
                                                        const std::int32_t* Windows,
                                                        const std::uint32_t* Places, int Groups,
                                                        std::uint32_t* Target) {
  PickGroups<std::uint32_t, TPermutePixels>(Source, Offsets, Windows, Places, Groups, Target);
}

void PickGroups(const std::uint32_t* Source, const std::int32_t* Offsets, const std::int32_t* Windows,
                const std::uint32_t* Places, int Groups, TPath Path, std::uint32_t* Target) {
  if (Path >= TPath::kAvx2) {
    PermutePixelGroups(Source, Offsets, Windows, Places, Groups, Target);
  } else {
    ShufflePixelGroups(Source, Offsets, Windows, Places, Groups, Target);
  }
}

// Four-byte pixels on SSE2, for each of the 16 ways a group's pixels can
// take the window's pixel in their own lane (bit clear) or the one before
// (bit set): all ones in the lanes of the first kind. A table looked up by a
// byte a group rather than a mask a group: a sixteenth of the bytes read
// beside the rows, and measured about 40 % faster on rows of 1024 pixels.
struct TOwnLanes {
  alignas(16) std::uint32_t Lanes[16][4];
  constexpr TOwnLanes() : Lanes() {
    for (int shifts = 0; shifts < 16; ++shifts)
      for (int k = 0; k < 4; ++k) Lanes[shifts][k] = (shifts >> k & 1) != 0 ? 0 : ~std::uint32_t(0);
  }
};
constexpr TOwnLanes kOwnLanes;
constexpr int kShiftGroup = 4;

// The whole groups of a row of four-byte pixels on SSE2: the window and a
// copy of it moved up a lane, masked together, or the reference loop.
void PickShifts(const std::uint32_t* Source, const std::int32_t* Offsets, const std::int32_t* Windows,
                const std::uint8_t* Shifts, int Groups, std::uint32_t* Target) {
  for (int g = 0; g < Groups; ++g, Offsets += kShiftGroup, Target += kShiftGroup) {
    if (Windows[g] < 0) {
      PickNearest(Source, Offsets, Target, kShiftGroup);
      continue;
    }
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Windows[g]));
    const __m128i own = _mm_load_si128(reinterpret_cast<const __m128i*>(kOwnLanes.Lanes[Shifts[g]]));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(Target),
        _mm_or_si128(_mm_and_si128(own, window), _mm_andnot_si128(own, _mm_slli_si128(window, 4))));
  }
}

// The bytes of whole groups from their runs (TNearestRow::PrepareRuns), the
// others through the reference loop.
void PickRuns(const std::uint8_t* Source, const std::int32_t* Offsets, const std::int32_t* Windows,
              const std::int32_t* Starts, const std::uint8_t* Masks, int Groups, std::uint8_t* Target) {
  constexpr int kGroup = TShuffleBytes::kPixels;
  constexpr int kRuns = TNearestRow<std::uint8_t>::kRuns;
  for (int g = 0; g < Groups;
       ++g, Offsets += kGroup, Starts += kRuns, Masks += kRuns * kGroup, Target += kGroup) {
    if (Windows[g] < 0) {
      PickNearest(Source, Offsets, Target, kGroup);
      continue;
    }
    __m128i bytes = _mm_setzero_si128();
    for (int r = 0; r < kRuns; ++r) {
      const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Starts[r]));
      const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Masks + r * kGroup));
      bytes = _mm_or_si128(bytes, _mm_and_si128(run, mask));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Target), bytes);
  }
}

// Pixels a group on a processor path: bytes take 16 on every path (in runs
// on SSE2), four-byte pixels a register's worth.
template <typename Pixel>
int GroupOn(TPath Path) {
  if constexpr (sizeof(Pixel) == 1) return TShuffleBytes::kPixels;
  if (Path == TPath::kSse2) return kShiftGroup;
  return Path >= TPath::kAvx2 ? TPermutePixels::kPixels : TShufflePixels::kPixels;
}

// A target pixel's place in its window as the group's permute reads it.
template <typename Pixel>
Pixel PlaceFor(std::int32_t Place, TPath Path) {
  if constexpr (sizeof(Pixel) == 4) {
    if (Path == TPath::kSsse3) return 0x03020100u + 0x04040404u * std::uint32_t(Place);
  }
  return Pixel(Place);
}

}  // namespace

template <typename Pixel>
TNearestRow<Pixel>::TNearestRow(const std::int32_t* Offsets, int Count, int SourceWidth)
    : Offsets_(Offsets, Offsets + Count), Path_(ProcessorPath::Current()), Group_(GroupOn<Pixel>(Path_)) {
  if (SourceWidth < Group_) return;
  if (Path_ >= TPath::kSsse3) {
    PrepareWindows(SourceWidth);
  } else if (sizeof(Pixel) == 1) {
    PrepareRuns(SourceWidth);
  } else {
    PrepareShifts(SourceWidth);
  }
}

template <typename Pixel>
void TNearestRow<Pixel>::PrepareWindows(int SourceWidth) {
  const int groups = int(Offsets_.size()) / Group_;
  Windows_.resize(std::size_t(groups));
  Places_.resize(std::size_t(groups) * std::size_t(Group_));
  for (int g = 0; g < groups; ++g) {
    const std::int32_t* first = Offsets_.data() + g * Group_;
    const auto [low, high] = std::minmax_element(first, first + Group_);
    if (*high - *low >= Group_) {
      Windows_[std::size_t(g)] = -1;
      continue;
    }
    // Moved back from the row's end so that the window never reads past it.
    const std::int32_t window = std::min(*low, SourceWidth - Group_);
    Windows_[std::size_t(g)] = window;
    for (int i = 0; i < Group_; ++i)
      Places_[std::size_t(g * Group_ + i)] = PlaceFor<Pixel>(first[i] - window, Path_);
  }
}

// The window starts at the group's first pixel; pixel k is the window's
// pixel k or k - 1.
template <typename Pixel>
void TNearestRow<Pixel>::PrepareShifts(int SourceWidth) {
  const int groups = int(Offsets_.size()) / Group_;
  Windows_.resize(std::size_t(groups));
  Shifts_.resize(std::size_t(groups));
  for (int g = 0; g < groups; ++g) {
    const std::int32_t* first = Offsets_.data() + g * Group_;
    bool fits = first[0] <= SourceWidth - Group_;
    std::uint8_t shifts = 0;
    for (int k = 0; k < Group_; ++k) {
      const std::int32_t moved = k - (first[k] - first[0]);
      fits = fits && (moved == 0 || moved == 1);
      shifts = std::uint8_t(shifts | (moved == 1 ? 1 << k : 0));
    }
    Windows_[std::size_t(g)] = fits ? first[0] : -1;
    Shifts_[std::size_t(g)] = shifts;
  }
}

// Byte k of a group comes from the load that starts Offsets[k] - k bytes
// into the row; the loads a group needs are its distinct starts, each lying
// wholly in the row.
template <typename Pixel>
void TNearestRow<Pixel>::PrepareRuns(int SourceWidth) {
  const int groups = int(Offsets_.size()) / Group_;
  Windows_.assign(std::size_t(groups), 0);
  RunStarts_.assign(std::size_t(groups) * kRuns, 0);
  RunMasks_.assign(std::size_t(groups) * kRuns * std::size_t(Group_), 0);
  for (int g = 0; g < groups; ++g) {
    std::int32_t* starts = RunStarts_.data() + std::size_t(g) * kRuns;
    std::uint8_t* masks = RunMasks_.data() + std::size_t(g) * kRuns * std::size_t(Group_);
    int runs = 0;
    for (int k = 0; k < Group_ && Windows_[std::size_t(g)] == 0; ++k) {
      const std::int32_t start = Offsets_[std::size_t(g * Group_ + k)] - k;
      int run = 0;
      while (run < runs && starts[run] != start) ++run;
      if (run == runs) {
        if (runs == kRuns || start < 0 || start > SourceWidth - Group_) {
          Windows_[std::size_t(g)] = -1;
          break;
        }
        starts[runs++] = start;
      }
      masks[run * Group_ + k] = 0xFF;
    }
    // Loads of no byte read where the first does.
    for (int run = runs; run < kRuns; ++run) starts[run] = starts[0];
  }
}

template <typename Pixel>
void TNearestRow<Pixel>::Pick(const Pixel* Source, Pixel* Target) const {
  const int groups = int(Windows_.size());
  if constexpr (sizeof(Pixel) == 1) {
    if (!RunStarts_.empty())
      PickRuns(Source, Offsets_.data(), Windows_.data(), RunStarts_.data(), RunMasks_.data(), groups, Target);
  }
  if constexpr (sizeof(Pixel) == 4) {
    if (!Shifts_.empty())
      PickShifts(Source, Offsets_.data(), Windows_.data(), Shifts_.data(), groups, Target);
  }
  if (groups > 0 && RunStarts_.empty() && Shifts_.empty())
    PickGroups(Source, Offsets_.data(), Windows_.data(), Places_.data(), groups, Path_, Target);
  const int done = groups * Group_;
  PickNearest(Source, Offsets_.data() + done, Target + done, int(Offsets_.size()) - done);
}

template class TNearestRow<std::uint8_t>;
template class TNearestRow<std::uint32_t>;
