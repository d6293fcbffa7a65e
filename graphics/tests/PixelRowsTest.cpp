// Every build of the row loops gives the scalar loops' pixels bit for bit,
// on widths on both sides of each vector size and on rows that start at any
// byte.
#include "graphics/rows/PixelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kWidths[] = {0,  1,  2,  3,  5,  15, 16, 17, 31, 32, 33,  41,  42,
                                    43, 47, 48, 49, 63, 64, 65, 95, 96, 97, 127, 200, 257};
constexpr int kOffsets[] = {0, 1, 3, 7};

Bytes Random(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  std::mt19937 random(seed);
  for (auto& b : bytes) b = std::uint8_t(random());
  return bytes;
}

// One call of a row loop on a row of Width pixels starting Offset bytes into
// its buffers (target, source and alpha); the buffers reach far past the
// row, so that a loop writing there shows.
using TCall = std::function<void(const PixelRows::TRowLoops&, const std::uint8_t* Source,
                                 const std::uint8_t* Alpha, std::uint8_t* Target, std::int32_t Width)>;

struct TCase {
  std::string Name;
  int BytesPerPixel;
  TCall Call;
};

std::vector<TCase> Cases() {
  std::vector<TCase> cases;
  for (std::uint8_t key : {0, 7, 200})
    cases.push_back({"CopyKeyed key " + std::to_string(key), 1,
                     [key](auto& loops, auto* s, auto*, auto* t, auto n) { loops.CopyKeyed(s, t, n, key); }});
  // The alpha buffer stands in for the palette, prepared or not.
  for (const bool prepared : {false, true})
    for (int key : {-1, 0, 7, 200})
      cases.push_back({"ExpandKeyed key " + std::to_string(key) + (prepared ? " prepared" : ""), 3,
                       [key, prepared](auto& loops, auto* s, auto* a, auto* t, auto n) {
                         PixelRows::TPalette palette = PixelRows::PaletteOf(a);
                         if (prepared) PixelRows::PreparePalette(a, palette);
                         loops.ExpandKeyed(s, palette, t, n, key);
                       }});
  for (std::uint16_t percent : {0, 1, 33, 50, 99, 100, 101, 150})
    cases.push_back(
        {"Merge " + std::to_string(percent), 3,
         [percent](auto& loops, auto*, auto*, auto* t, auto n) { loops.Merge(0x00C87828, percent, t, n); }});
  for (std::uint16_t percent : {0, 1, 50, 77, 100, 120})
    cases.push_back(
        {"BlendColors " + std::to_string(percent), 3,
         [percent](auto& loops, auto* s, auto*, auto* t, auto n) { loops.BlendColors(s, t, n, percent); }});
  for (int weight : {0, 1, 128, 200, 256, 300})
    cases.push_back({"BlendColorsAlpha " + std::to_string(weight), 3,
                     [weight](auto& loops, auto* s, auto* a, auto* t, auto n) {
                       loops.BlendColorsAlpha(s, a, t, n, weight);
                     }});
  return cases;
}

TEST(PixelRows, EveryBuildMatchesTheScalarLoops) {
  const std::vector<const PixelRows::TRowLoops*> builds = PixelRows::Available();
  ASSERT_GE(builds.size(), 2u);
  for (const TCase& c : Cases())
    for (const std::int32_t width : kWidths)
      for (const int offset : kOffsets) {
        const std::size_t size = std::size_t(offset + c.BytesPerPixel * width + 1024);
        Bytes source = Random(size, unsigned(width * 31 + offset));
        // Runs with the keys, and with bytes one high bit away from them.
        constexpr std::uint8_t kNearKeys[] = {0, 7, 200, 0x80, 0x87, 72};
        for (std::size_t i = 0; i < size; i += 3) source[i] = kNearKeys[(i / 3 + i / 7) % 6];
        Bytes alpha = Random(size, unsigned(width * 17 + offset + 1));
        // Runs of transparent and opaque pixels, as alpha planes have, and
        // stretches without transparent ones.
        for (std::size_t i = 0; i < size; i += 5) alpha[i] = i % 3 == 0 && i / 64 % 2 == 0 ? 0 : 255;
        for (std::size_t i = 64; i < size; i += 128)
          std::replace_if(
              alpha.begin() + std::ptrdiff_t(i), alpha.begin() + std::ptrdiff_t(std::min(size, i + 64)),
              [](std::uint8_t a) { return a < 2; }, std::uint8_t(2));
        Bytes start = Random(size, unsigned(width * 7 + offset + 2));
        // Some target indices on the source's, some source ones on the key.
        for (std::size_t i = 0; i < size; i += 4) start[i] = source[i];
        Bytes expected = start;
        c.Call(PixelRows::Reference(), source.data() + offset, alpha.data() + offset,
               expected.data() + offset, width);
        for (const PixelRows::TRowLoops* build : builds) {
          Bytes got = start;
          c.Call(*build, source.data() + offset, alpha.data() + offset, got.data() + offset, width);
          ASSERT_EQ(got, expected) << c.Name << " on " << build->Name << ", width " << width << ", offset "
                                   << offset;
        }
      }
}

// Random indices with Key alone on every sixth (a dithered key), or in runs
// of any length between runs of any length off it (sprites).
Bytes KeyedRow(std::size_t Size, unsigned Seed, std::uint8_t Key, bool Runs) {
  Bytes row = Random(Size, Seed);
  std::mt19937 lengths(Seed);
  for (std::size_t i = 0; i < Size;) {
    if (!Runs) {
      row[i] = Key;
      i += 6;
      continue;
    }
    const std::size_t keyed = std::min(Size, i + lengths() % 70);
    const std::size_t end = std::min(Size, keyed + 1 + lengths() % 70);
    std::fill(row.begin() + std::ptrdiff_t(i), row.begin() + std::ptrdiff_t(keyed), Key);
    for (std::size_t k = keyed; k < end; ++k) row[k] = row[k] == Key ? std::uint8_t(Key ^ 1) : row[k];
    i = end;
  }
  return row;
}

// Kept colours are taken where the kept index is the row's and looked up
// again where it is not; every build leaves the targets and what is kept as
// the scalar loop does, on rows with gaps between them that nothing may
// touch, walked down their buffers or (for odd widths, as a bottom-up
// picture drawn onto a top-down one) up them.
TEST(PixelRows, EveryBuildTakesKeptColoursOnlyForTheSameIndices) {
  const Bytes quads = Random(1024, 5);
  PixelRows::TPalette palette = PixelRows::PaletteOf(quads.data());
  PixelRows::PreparePalette(quads.data(), palette);
  constexpr std::int32_t kRows = 3;
  constexpr std::pair<int, bool> kKeys[] = {{-1, false}, {0, false}, {7, false}, {0, true}, {7, true}};
  for (const auto& [key, runs] : kKeys)
    for (const std::int32_t width : kWidths)
      for (const int offset : kOffsets) {
        const std::ptrdiff_t stride = width + 21;
        const std::ptrdiff_t targetStride = 3 * width + 11;
        const bool upward = width % 2 == 1;
        const std::ptrdiff_t first = offset + (upward ? (kRows - 1) * stride : 0);
        const std::ptrdiff_t firstTarget = 3 * offset + (upward ? (kRows - 1) * targetStride : 0);
        const std::size_t size = std::size_t(offset + kRows * stride + 64);
        const Bytes source =
            KeyedRow(size, unsigned(width * 13 + offset), std::uint8_t(std::max(key, 0)), runs);
        // Kept indices that are the rows' but for a few, with their colours.
        Bytes keptIndices = source;
        for (std::size_t i = 3; i < size; i += 37) keptIndices[i] ^= 0x40;
        Bytes keptColors(3 * size + 64);
        PixelRows::Reference().ExpandKeyed(keptIndices.data(), palette, keptColors.data(), std::int32_t(size),
                                           -1);
        const Bytes start = Random(3 * size + 64, unsigned(width + offset));
        struct TState {
          Bytes Indices, Colors, Target;
          bool operator==(const TState&) const = default;
        };
        auto run = [&](const PixelRows::TRowLoops& loops) {
          TState state{keptIndices, keptColors, start};
          loops.ExpandKeyedKept(
              {source.data() + first, upward ? -stride : stride, state.Indices.data() + first,
               state.Colors.data() + 3 * first, state.Target.data() + firstTarget,
               upward ? -targetStride : targetStride, width, kRows},
              palette, key);
          return state;
        };
        const TState expected = run(PixelRows::Reference());
        for (std::int32_t row = 0; row < kRows; ++row) {
          const auto at = expected.Indices.begin() + offset + row * stride;
          ASSERT_TRUE(std::equal(at, at + width, source.begin() + offset + row * stride));
        }
        for (const PixelRows::TRowLoops* build : PixelRows::Available())
          ASSERT_TRUE(run(*build) == expected) << "key " << key << (runs ? " in runs" : "") << " on "
                                               << build->Name << ", width " << width << ", offset " << offset;
      }
}

// The kept palette follows the quads it is asked for, also when the same
// quads change in place between drawings.
TEST(PixelRows, PreparedPaletteFollowsTheQuads) {
  Bytes quads = Random(1024, 11);
  auto expectPlanesOf = [](const Bytes& q) {
    const PixelRows::TPalette& palette = PixelRows::PreparedPalette(q.data());
    ASSERT_TRUE(palette.HasPlanes);
    for (int entry = 0; entry < 256; ++entry)
      for (int channel = 0; channel < 3; ++channel)
        ASSERT_EQ(palette.Planes[channel][entry], q[4 * entry + channel]) << entry << ", " << channel;
    ASSERT_EQ(std::vector<std::uint8_t>(palette.Quads, palette.Quads + 1024), q);
  };
  expectPlanesOf(quads);
  expectPlanesOf(quads);
  const Bytes other = Random(1024, 12);
  expectPlanesOf(other);
  quads[4 * 200 + 1] ^= 0xFF;
  expectPlanesOf(quads);
}

}  // namespace
