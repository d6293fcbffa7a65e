// Feeds any bytes to the picture fill-in blob reader and writes what it
// reads back out.
#include <cstddef>
#include <cstdint>

#include "DexFillingBlob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDexFillingContent content;
  if (ReadDexFilling(data, size, content) != TBlobResult::Ok) return 0;
  WriteDexFilling(content.Picture.get(), content.FontSize, content.Items);
  return 0;
}
