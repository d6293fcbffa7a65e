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

// The lowest processor path with the window's instruction.
template <typename Pixel>
constexpr ProcessorPath::TPath kWindowPath = sizeof(Pixel) == 1 ? ProcessorPath::TPath::kSsse3
                                                                : ProcessorPath::TPath::kAvx2;

}  // namespace

template <typename Pixel>
TNearestRow<Pixel>::TNearestRow(const std::int32_t* Offsets, int Count, int SourceWidth)
    : Offsets_(Offsets, Offsets + Count) {
  const bool vectors = ProcessorPath::Current() >= kWindowPath<Pixel>;
  if (!vectors || SourceWidth < kGroup) return;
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

template <typename Pixel>
void TNearestRow<Pixel>::Pick(const Pixel* Source, Pixel* Target) const {
  const int groups = int(Windows_.size());
  if (groups > 0) PickGroups(Source, Offsets_.data(), Windows_.data(), Places_.data(), groups, Target);
  const int done = groups * kGroup;
  PickNearest(Source, Offsets_.data() + done, Target + done, int(Offsets_.size()) - done);
}

template class TNearestRow<std::uint8_t>;
template class TNearestRow<std::uint32_t>;
