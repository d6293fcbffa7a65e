// The picture questioner blob (WPNQE): any bytes to the blob reader, and
// what it reads written back out.
#include "fuzz/FuzzTargets.h"
#include "lessons/exercises/picture/Questioner.h"

VX_FUZZ_TARGET(QuestionerBlob)(const std::uint8_t* data, std::size_t size) {
  TQuestionerContent content;
  if (ReadQuestioner(data, size, content) != TBlobResult::Ok) return 0;
  WriteQuestioner(content.Picture.get(), content.Strip.get(), content.Items, content.Buttons,
                  content.Questions);
  return 0;
}
