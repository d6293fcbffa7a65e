/*
 * Writes two blobs over the same page and targets: one holds only the text button, the other adds
 * a button with its own picture and an empty text, so both button forms are seeded.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "lessons/exercises/picture/PicMatchBlob.h"

VX_FUZZ_SEEDS(PicMatchBlob)() {
  const auto page = Picture(24, 40, 30);
  const std::vector<TDexFieldRecord> targets = {
      {FIELD_KIND_TARGET, {1, 1, 19, 9}, 0, u"cat"},
      {FIELD_KIND_TARGET, {20, 1, 39, 9}, 0, u""},
  };
  const std::vector<TPicMatchButtonRecord> buttons = {
      {u"cat", 0, {1, 20}, nullptr},
      {u"", 2, {20, 20}, std::shared_ptr<TDibBaseObj>(Picture(8, 12, 5).release())},
  };
  return {{"text-buttons.wpnpm", WritePicMatcher(page.get(), targets, {buttons[0]})},
          {"picture-button.wpnpm", WritePicMatcher(page.get(), targets, buttons)}};
}
