/*
 * Writes two blobs from the same page, strip and buttons, with an empty item list in both; only
 * the second has questions.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedJpegs.h"
#include "fuzz/graphics/SeedPictures.h"
#include "lessons/exercises/picture/Questioner.h"

VX_FUZZ_SEEDS(QuestionerBlob)() {
  const auto page = Picture(24, 40, 30);
  const auto strip = Picture(24, 18, 6);
  const std::vector<TPicMatchButtonRecord> buttons = {{u"1", 3, {1, 1}, nullptr},
                                                      {u"2", 0, {20, 1}, nullptr}};
  // The first question has two answers, a JPEG and numbers of both signs; the second leaves
  // everything but its text empty or zero.
  const std::vector<TQuestionItem> questions = {
      {u"Where is the cat?", {u"on the mat", u"mat"}, u"", JpegOf(JpegKind::kGray), 7, -8},
      {u"Say nothing", {}, u"", {}, 0, 0}};
  return {{"no-questions.wpnqe", WriteQuestioner(page.get(), strip.get(), {}, buttons, {})},
          {"questions.wpnqe", WriteQuestioner(page.get(), strip.get(), {}, buttons, questions)}};
}
