// An item list in text form, as special text embeds it.
#include <string_view>

#include "fuzz/EqFormsFuzz.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vxeq::TEquation row;
  int pos = 1;
  vxeq::ImportFrom(row, std::string_view(reinterpret_cast<const char*>(data), size), pos);
  if (pos < 1 || std::size_t(pos) > size + 1) std::abort();
  vxfuzz::CheckRowWritesBack(row);
  return 0;
}
