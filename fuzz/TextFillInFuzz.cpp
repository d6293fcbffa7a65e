// The text fill-in markup, from a content block of arbitrary bytes.
#include "ExerciseTextFuzz.h"
#include "FuzzSupport.h"
#include "TextFillIn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    return vxfuzz::TextsHeld(ParseFillText(text));
  });
}
