// The matcher's columns and answer line, from a content block of arbitrary bytes.
#include "fuzz/FuzzTargets.h"
#include "fuzz/lessons/ExerciseTextFuzz.h"
#include "lessons/exercises/text/Matcher.h"

VX_FUZZ_TARGET(Matcher)(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    const TMatchContent content = ParseMatches(text);
    return vxfuzz::TextsHeld(content.Left) + vxfuzz::TextsHeld(content.Right);
  });
}
