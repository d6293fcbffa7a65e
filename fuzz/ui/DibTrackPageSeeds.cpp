/*
 * Writes three pages with the page writer as starting inputs for the DibTrackPage fuzz target: one
 * picture without regions and with three, and another picture with a single region.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "ui/hotrack/HotTrackPage.h"

VX_FUZZ_SEEDS(DibTrackPage)() {
  const auto picture = Picture(24, 8, 6);
  const auto palette = Picture(8, 5, 9);
  const std::vector<TDibTrackRegion> regions = {
      {{0, 0, 4, 3}, "first"}, {{2, 1, 8, 6}, "overlapping"}, {{5, 0, 8, 1}, "ABCDEFGHIJKLMNOPQRSTU"}};
  return {{"no-regions.page", WriteDibTrackPage(picture.get(), {})},
          {"three-regions.page", WriteDibTrackPage(picture.get(), regions)},
          {"8bit.page", WriteDibTrackPage(palette.get(), {{{0, 0, 5, 9}, "all"}})}};
}
