// The matcher's columns and answer line, from a content block of arbitrary bytes.
#include "fuzz/ExerciseTextFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "lessons/exercises/text/Matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    const TMatchContent content = ParseMatches(text);
    return vxfuzz::TextsHeld(content.Left) + vxfuzz::TextsHeld(content.Right);
  });
}
