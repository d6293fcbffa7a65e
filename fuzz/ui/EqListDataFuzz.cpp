// An equation-list choice's data as a document holds it: what is read is
// written back and must read back the same.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "ui/eqobjects/EqListData.h"

VX_FUZZ_TARGET(EqListData)(const std::uint8_t* data, std::size_t size) {
  const auto read = vxeqobjects::ReadEqListData({data, size});
  if (!read) return 0;
  std::vector<BYTE> written(vxeqobjects::EqListDataSize(*read));
  vxeqobjects::WriteEqListData(*read, written.data());
  if (vxeqobjects::ReadEqListData(written) != read) std::abort();
  return 0;
}
