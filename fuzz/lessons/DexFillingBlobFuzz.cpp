// The picture fill-in blob (WPNDF): any bytes to the blob reader, and what
// it reads written back out.
#include "fuzz/FuzzTargets.h"
#include "lessons/exercises/picture/DexFillingBlob.h"

VX_FUZZ_TARGET(DexFillingBlob)(const std::uint8_t* data, std::size_t size) {
  TDexFillingContent content;
  if (ReadDexFilling(data, size, content) != TBlobResult::Ok) return 0;
  WriteDexFilling(content.Picture.get(), content.FontSize, content.Items);
  return 0;
}
