// An ".eqf" file: header, font record and item list in stream form. A
// refused file leaves the row alone; an accepted one writes back.
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/EqFormsFuzz.h"

VX_FUZZ_TARGET(EqFile)(const std::uint8_t* data, std::size_t size) {
  vxeq::TEquation row;
  if (vxeq::LoadFromFile(row, vxfuzz::WriteTempFile("input.eqf", data, size)))
    vxfuzz::CheckRowWritesBack(row);
  return 0;
}
