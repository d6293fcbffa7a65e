// Feeds any bytes to the picture matching blob reader and writes what it
// reads back out.
#include <cstddef>
#include <cstdint>

#include "PicMatchBlob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TPicMatcherContent content;
  if (ReadPicMatcher(data, size, content) != TBlobResult::Ok) return 0;
  WritePicMatcher(content.Picture.get(), content.Items, content.Buttons);
  return 0;
}
