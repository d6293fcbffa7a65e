// The multi-checker's table, from a content block of arbitrary bytes.
#include "fuzz/ExerciseTextFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "lessons/exercises/text/MultiChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vxfuzz::FuzzExerciseText(data, size, [](const std::u16string& text) {
    const TMultiCheckContent content = ParseMultiCheck(text);
    // The sum takes in the items' texts, the number of titles and, in the loop, the size of each
    // item's Expected, so it draws on all three parts of the parsed table.
    std::size_t held = vxfuzz::TextsHeld(content.Items) + content.Titles.size();
    for (const TMultiCheckItem& item : content.Items) held += item.Expected.size();
    return held;
  });
}
