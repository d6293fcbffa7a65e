// The text fill-in markup, from a content block of arbitrary bytes.
#include "fuzz/FuzzTargets.h"
#include "fuzz/lessons/ExerciseTextFuzz.h"
#include "lessons/exercises/text/TextFillIn.h"

VX_FUZZ_TARGET(TextFillIn)(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(
      data, size, [](const std::u16string& text) { return vxfuzz::TextsHeld(ParseFillText(text)); });
}
