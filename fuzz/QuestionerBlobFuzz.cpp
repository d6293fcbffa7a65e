// Feeds any bytes to the picture questioner blob reader and writes what it
// reads back out.
#include <cstddef>
#include <cstdint>

#include "Questioner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TQuestionerContent content;
  if (ReadQuestioner(data, size, content) != TBlobResult::Ok) return 0;
  WriteQuestioner(content.Picture.get(), content.Strip.get(), content.Items, content.Buttons, content.Questions);
  return 0;
}
