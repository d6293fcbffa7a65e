#include "platform/gdi/bitmaps/NearestRows.h"

#include <immintrin.h>

#include <algorithm>

#include "platform/base/ProcessorPath.h"

namespace {

// One group from its window: a byte shuffle of 16 bytes (SSSE3), a permute
// of 8 four-byte pixels (AVX2).
struct TShuffleBytes {
  __attribute__((target("ssse3"))) void operator()(const std::uint8_t* Window, const std::uint8_t* Places,
                                                   std::uint8_t* Target) const {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Window));
    const __m128i places = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Places));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Target), _mm_shuffle_epi8(window, places));
  }
};

struct TPermutePixels {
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
  constexpr int kGroup = TNearestRow<Pixel>::kGroup;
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
                                                 int Groups, std::uint8_t* Target) {
  PickGroups<std::uint8_t, TShuffleBytes>(Source, Offsets, Windows, Places, Groups, Target);
}

__attribute__((target("avx2"))) void PickGroups(const std::uint32_t* Source, const std::int32_t* Offsets,
                                                const std::int32_t* Windows, const std::uint32_t* Places,
                                                int Groups, std::uint32_t* Target) {
  PickGroups<std::uint32_t, TPermutePixels>(Source, Offsets, Windows, Places, Groups, Target);
}

// The bytes of whole groups from their runs (TNearestRow::PrepareRuns), the
// others through the reference loop.
void PickRuns(const std::uint8_t* Source, const std::int32_t* Offsets, const std::int32_t* Windows,
              const std::int32_t* Starts, const std::uint8_t* Masks, int Groups, std::uint8_t* Target) {
  constexpr int kGroup = TNearestRow<std::uint8_t>::kGroup;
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

// The lowest processor path with the window's instruction.
template <typename Pixel>
constexpr ProcessorPath::TPath kWindowPath = sizeof(Pixel) == 1 ? ProcessorPath::TPath::kSsse3
                                                                : ProcessorPath::TPath::kAvx2;

}  // namespace

template <typename Pixel>
TNearestRow<Pixel>::TNearestRow(const std::int32_t* Offsets, int Count, int SourceWidth)
    : Offsets_(Offsets, Offsets + Count) {
  const bool vectors = ProcessorPath::Current() >= kWindowPath<Pixel>;
  if (SourceWidth < kGroup) return;
  if (!vectors) {
    if constexpr (sizeof(Pixel) == 1) PrepareRuns(SourceWidth);
    return;
  }
  const int groups = Count / kGroup;
  Windows_.resize(std::size_t(groups));
  Places_.resize(std::size_t(groups) * kGroup);
  for (int g = 0; g < groups; ++g) {
    const std::int32_t* first = Offsets + g * kGroup;
    const auto [low, high] = std::minmax_element(first, first + kGroup);
    if (*high - *low >= kGroup) {
      Windows_[std::size_t(g)] = -1;
      continue;
    }
    // Moved back from the row's end so that the window never reads past it.
    const std::int32_t window = std::min(*low, SourceWidth - kGroup);
    Windows_[std::size_t(g)] = window;
    for (int i = 0; i < kGroup; ++i) Places_[std::size_t(g * kGroup + i)] = Pixel(first[i] - window);
  }
}

// Byte k of a group comes from the load that starts Offsets[k] - k bytes
// into the row; the loads a group needs are its distinct starts, each lying
// wholly in the row.
template <typename Pixel>
void TNearestRow<Pixel>::PrepareRuns(int SourceWidth) {
  const int groups = int(Offsets_.size()) / kGroup;
  Windows_.assign(std::size_t(groups), 0);
  RunStarts_.assign(std::size_t(groups) * kRuns, 0);
  RunMasks_.assign(std::size_t(groups) * kRuns * kGroup, 0);
  for (int g = 0; g < groups; ++g) {
    std::int32_t* starts = RunStarts_.data() + std::size_t(g) * kRuns;
    std::uint8_t* masks = RunMasks_.data() + std::size_t(g) * kRuns * kGroup;
    int runs = 0;
    for (int k = 0; k < kGroup && Windows_[std::size_t(g)] == 0; ++k) {
      const std::int32_t start = Offsets_[std::size_t(g * kGroup + k)] - k;
      int run = 0;
      while (run < runs && starts[run] != start) ++run;
      if (run == runs) {
        if (runs == kRuns || start < 0 || start > SourceWidth - kGroup) {
          Windows_[std::size_t(g)] = -1;
          break;
        }
        starts[runs++] = start;
      }
      masks[run * kGroup + k] = 0xFF;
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
  if (groups > 0 && RunStarts_.empty())
    PickGroups(Source, Offsets_.data(), Windows_.data(), Places_.data(), groups, Target);
  const int done = groups * kGroup;
  PickNearest(Source, Offsets_.data() + done, Target + done, int(Offsets_.size()) - done);
}

template class TNearestRow<std::uint8_t>;
template class TNearestRow<std::uint32_t>;
