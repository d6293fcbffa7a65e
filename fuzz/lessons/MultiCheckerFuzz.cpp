// The multi-checker's table, from a content block of arbitrary bytes.
#include "fuzz/FuzzTargets.h"
#include "fuzz/lessons/ExerciseTextFuzz.h"
#include "lessons/exercises/text/MultiChecker.h"

VX_FUZZ_TARGET(MultiChecker)(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    const TMultiCheckContent content = ParseMultiCheck(text);
    // The count takes in Titles and each item's Expected besides the items' texts, so every list
    // named here is read after the parse and adds to the value returned.
    std::size_t held = vxfuzz::TextsHeld(content.Items) + content.Titles.size();
    for (const TMultiCheckItem& item : content.Items) held += item.Expected.size();
    return held;
  });
}
