// The picture matching blob (WPNPM): any bytes to the blob reader, and what
// it reads written back out.
#include "fuzz/FuzzTargets.h"
#include "lessons/exercises/picture/PicMatchBlob.h"

VX_FUZZ_TARGET(PicMatchBlob)(const std::uint8_t* data, std::size_t size) {
  TPicMatcherContent content;
  if (ReadPicMatcher(data, size, content) != TBlobResult::Ok) return 0;
  WritePicMatcher(content.Picture.get(), content.Items, content.Buttons);
  return 0;
}
