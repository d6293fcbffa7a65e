// An item list in text form, as special text embeds it.
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/EqFormsFuzz.h"

VX_FUZZ_TARGET(EqTextForm)(const std::uint8_t* data, std::size_t size) {
  vxeq::TEquation row;
  int pos = 1;
  vxeq::ImportFrom(row, std::string_view(reinterpret_cast<const char*>(data), size), pos);
  if (pos < 1 || std::size_t(pos) > size + 1) std::abort();
  vxfuzz::CheckRowWritesBack(row);
  return 0;
}
