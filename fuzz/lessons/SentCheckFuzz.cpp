// The sentence check's lines, from a content block of arbitrary bytes.
#include "fuzz/FuzzTargets.h"
#include "fuzz/lessons/ExerciseTextFuzz.h"
#include "lessons/exercises/text/SentCheck.h"

VX_FUZZ_TARGET(SentCheck)(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(
      data, size, [](const std::u16string& text) { return vxfuzz::TextsHeld(ParseSentences(text)); });
}
