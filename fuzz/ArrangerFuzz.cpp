// The arranger's items and order list, from a content block of arbitrary bytes.
#include "fuzz/ExerciseTextFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "lessons/exercises/text/Arranger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    std::size_t held = 0;
    for (const TUListItem& item : ParseArrangement(text)) held += item.Text->size() + std::size_t(item.Data);
    return held;
  });
}
