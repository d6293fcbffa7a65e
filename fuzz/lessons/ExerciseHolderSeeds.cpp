// Seeds: each text kind's sample block and a picture exercise, behind the
// kind and option bytes.
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "fuzz/lessons/SeedTexts.h"
#include "lessons/exercises/holder/ExerciseHolder.h"
#include "lessons/exercises/picture/DexFillingBlob.h"
#include "testsupport/lessons/ExerciseTexts.h"

namespace vxfuzz {
namespace {

// The inner call puts the option before the block and the outer one puts the kind before both,
// which is the order the target reads them in.
Bytes Page(BYTE kind, BYTE option, const Bytes& block) { return Prefixed(kind, Prefixed(option, block)); }

// The block for the picture kind: a real blob from the project's writer, so that the holder has a
// picture and three fields to build controls from.
Bytes PictureExercise() {
  const auto picture = Picture(24, 40, 30);
  const std::vector<TDexFieldRecord> items = {
      {FIELD_KIND_EDIT, {1, 1, 30, 8}, FIELD_FLAG_CENTER, u"went\\has gone"},
      {FIELD_KIND_CHECK, {1, 12, 8, 18}, 0, u"T2"},
      {FIELD_KIND_COMBO, {10, 20, 38, 28}, 0, u"a\\b\\c"}};
  return WriteDexFilling(picture.get(), 14, items);
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(ExerciseHolder)() {
  const struct {
    BYTE Kind;
    const char16_t* Sample;
  } texts[] = {
      {EXH_KIND_FILLING, exercisetexts::kFillIn},      {EXH_KIND_QA, exercisetexts::kQuestions},
      {EXH_KIND_SENTCHECK, exercisetexts::kSentCheck}, {EXH_KIND_ARRANGER, exercisetexts::kArranger},
      {EXH_KIND_MATCHER, exercisetexts::kMatcher},     {EXH_KIND_MULTICHECK, exercisetexts::kMultiCheck}};
  Seeds seeds;
  // Only the first seed made from each sample is used, so each text kind gives one page, named
  // after its kind number and with option 0.
  for (const auto& text : texts)
    seeds.push_back(
        {"kind" + std::to_string(text.Kind), Page(text.Kind, 0, TextSeeds(text.Sample)[0].second)});
  // Kept out of the table because its block is a binary blob and not a sample text.
  seeds.push_back({"kind7", Page(EXH_KIND_DEXFILLING, 0, PictureExercise())});
  return seeds;
}
