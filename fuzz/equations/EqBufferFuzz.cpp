// A buffer as documents embed it: font record and item list in buffer
// form, old items without marks among them.
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/EqFormsFuzz.h"

VX_FUZZ_TARGET(EqBuffer)(const std::uint8_t* data, std::size_t size) {
  vxeq::TEquation row;
  vxeq::LoadFromBuffer(row, std::span(data, size));
  vxfuzz::CheckRowWritesBack(row);
  return 0;
}
