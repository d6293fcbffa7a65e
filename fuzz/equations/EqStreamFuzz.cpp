// An item list in stream form, as the stream export reads it.
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/EqFormsFuzz.h"

VX_FUZZ_TARGET(EqStream)(const std::uint8_t* data, std::size_t size) {
  vxeq::TEquation row;
  std::size_t pos = 0;
  vxeq::ReadFromStream(row, std::span(data, size), pos);
  if (pos > size) std::abort();
  vxfuzz::CheckRowWritesBack(row);
  return 0;
}
