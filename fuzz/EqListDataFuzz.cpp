// An equation-list choice's data as a document holds it: what is read is
// written back and must read back the same.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "ui/eqobjects/EqListData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = vxeqobjects::ReadEqListData({data, size});
  if (!read) return 0;
  std::vector<BYTE> written(vxeqobjects::EqListDataSize(*read));
  vxeqobjects::WriteEqListData(*read, written.data());
  if (vxeqobjects::ReadEqListData(written) != read) std::abort();
  return 0;
}
