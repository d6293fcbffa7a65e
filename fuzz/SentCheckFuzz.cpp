// The sentence check's lines, from a content block of arbitrary bytes.
#include "fuzz/ExerciseTextFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "lessons/exercises/text/SentCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(
      data, size, [](const std::u16string& text) { return vxfuzz::TextsHeld(ParseSentences(text)); });
}
