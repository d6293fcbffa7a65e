// A prepared row picks what the reference loop picks, bit for bit, on every
// processor path the machine has, for rows enlarged, reduced, mirrored and
// shuffled, on widths on both sides of a group; it reads no source pixel
// past the row and writes none past the target's count.
#include "platform/gdi/bitmaps/NearestRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/ProcessorPath.h"

namespace {

struct TPattern {
  std::string Name;
  std::function<std::int32_t(int k, int Count, int SourceWidth)> At;
};

std::vector<TPattern> Patterns() {
  return {
      {"scaled", [](int k, int n, int w) { return std::int32_t(std::int64_t(k) * w / n); }},
      {"mirrored", [](int k, int n, int w) { return std::int32_t(w - 1 - std::int64_t(k) * w / n); }},
      {"at the row's end", [](int k, int, int w) { return w - 1 - k % std::min(w, 5); }},
      // Bytes of three-byte pixels, each target pixel taking the last source
      // pixel whose block covers it, as a row enlarged by a quarter is.
      {"three-byte pixels enlarged",
       [](int k, int n, int w) {
         const int pixels = std::max(w / 3, 1);
         const int pixel = std::min(int(std::int64_t(k / 3) * 4 / 5), pixels - 1);
         return std::min(3 * pixel + k % 3, w - 1);
       }},
      {"shuffled",
       [](int k, int, int w) { return std::int32_t(std::uint32_t(k) * 2654435761u % std::uint32_t(w)); }},
  };
}

constexpr int kSourceWidths[] = {1, 7, 8, 9, 15, 16, 17, 33, 100, 800};
constexpr int kCounts[] = {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 65, 130, 1024};
constexpr int kGuard = 19;

template <typename Pixel>
class NearestRows : public testing::Test {};

using PixelTypes = testing::Types<std::uint8_t, std::uint32_t>;
TYPED_TEST_SUITE(NearestRows, PixelTypes);

TYPED_TEST(NearestRows, PreparedRowsPickWhatTheReferencePicks) {
  using Pixel = TypeParam;
  std::mt19937 random(7);
  for (const TPattern& pattern : Patterns())
    for (const int width : kSourceWidths)
      for (const int count : kCounts) {
        SCOPED_TRACE(testing::Message()
                     << pattern.Name << ", " << width << " source pixels, " << count << " picked");
        // Exactly the row, so that a read past it shows under the sanitizer.
        std::vector<Pixel> source(static_cast<std::size_t>(width));
        for (Pixel& p : source) p = Pixel(random());
        std::vector<std::int32_t> offsets(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) offsets[std::size_t(k)] = pattern.At(k, count, width);
        std::vector<Pixel> expected(std::size_t(count + kGuard), Pixel(0x5A));
        const std::vector<Pixel> fresh = expected;
        PickNearest(source.data(), offsets.data(), expected.data(), count);
        for (const ProcessorPath::TPath path : ProcessorPath::Available()) {
          const ProcessorPath::TScopedCap cap(path);
          const TNearestRow<Pixel> row(offsets.data(), count, width);
          std::vector<Pixel> picked = fresh;
          row.Pick(source.data(), picked.data());
          ASSERT_EQ(picked, expected) << "on " << ProcessorPath::NameOf(path);
        }
      }
}

}  // namespace
