/*
 * Writes two fill-in blobs over the same 24-bit picture, one without items and one with five kinds
 * of field. Their texts include backslashes, an empty string and letters outside ASCII.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "lessons/exercises/picture/DexFillingBlob.h"

VX_FUZZ_SEEDS(DexFillingBlob)() {
  const auto picture = Picture(24, 10, 8);
  const std::vector<TDexFieldRecord> items = {
      {FIELD_KIND_EDIT, {1, 1, 9, 4}, FIELD_FLAG_CENTER, u"went\\has gone"},
      {FIELD_KIND_HOTREGION, {0, 0, 5, 5}, 0x100, u""},
      {FIELD_KIND_CHECK, {1, 2, 3, 4}, 0, u"T2"},
      {FIELD_KIND_COMBO, {2, 4, 9, 7}, FIELD_FLAG_RIGHT, u"a\\b\\c"},
      {FIELD_KIND_MULTILINE, {0, 5, 9, 7}, 0, u"Xin chào"},
  };
  return {{"no-items.wpndf", WriteDexFilling(picture.get(), 12, {})},
          {"every-kind.wpndf", WriteDexFilling(picture.get(), 14, items)}};
}
