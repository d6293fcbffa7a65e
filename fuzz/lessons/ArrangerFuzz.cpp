// The arranger's items and order list, from a content block of arbitrary bytes.
#include "fuzz/FuzzTargets.h"
#include "fuzz/lessons/ExerciseTextFuzz.h"
#include "lessons/exercises/text/Arranger.h"

VX_FUZZ_TARGET(Arranger)(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    std::size_t held = 0;
    for (const TUListItem& item : ParseArrangement(text)) held += item.Text->size() + std::size_t(item.Data);
    return held;
  });
}
