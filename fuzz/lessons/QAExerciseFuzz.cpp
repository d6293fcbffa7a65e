// The question-and-answer triples, from a content block of arbitrary bytes.
#include "fuzz/FuzzTargets.h"
#include "fuzz/lessons/ExerciseTextFuzz.h"
#include "lessons/exercises/text/QAExercise.h"

VX_FUZZ_TARGET(QAExercise)(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    std::size_t held = 0;
    for (const TQueAnsItem& item : ParseQuestions(text))
      held += item.Text.size() + vxfuzz::TextsHeld(item.Answers);
    return held;
  });
}
