// A buffer as documents embed it: font record and item list in buffer
// form, old items without marks among them.
#include "fuzz/EqFormsFuzz.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vxeq::TEquation row;
  vxeq::LoadFromBuffer(row, std::span(data, size));
  vxfuzz::CheckRowWritesBack(row);
  return 0;
}
