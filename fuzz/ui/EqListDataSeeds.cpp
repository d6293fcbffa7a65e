// An empty list, a list of special-text entries, and one cut short.
#include "fuzz/FuzzTargets.h"
#include "ui/eqobjects/EqListData.h"

namespace {

vxfuzz::Bytes Written(const vxeqobjects::TEqListData& data) {
  vxfuzz::Bytes bytes(vxeqobjects::EqListDataSize(data));
  vxeqobjects::WriteEqListData(data, bytes.data());
  return bytes;
}

}  // namespace

VX_FUZZ_SEEDS(EqListData)() {
  const Bytes entries = Written(
      {"Palatino Linotype", 11, vxeqobjects::kEqListBold, 2, {u"x\\-2", u"~Bx~b + 1", u"\\E0010\\e"}});
  return {{"empty", Written({"Arial", 10, 0, 0, {}})},
          {"entries", entries},
          {"short", Bytes(entries.begin(), entries.end() - 5)}};
}
