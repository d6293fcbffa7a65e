// The arranger's items and order list from arbitrary bytes, read as the UTF-16 text of a
// content block (little-endian pairs; an odd last byte is no character).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Arranger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += char16_t(data[i] | (data[i + 1] << 8));
  ParseArrangement(text);
  return 0;
}
