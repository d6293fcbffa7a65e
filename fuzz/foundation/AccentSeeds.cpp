// The built-in code and case tables, as accent files and resources.
#include "foundation/vietnamese/VietCodeTables.h"
#include "fuzz/FuzzTargets.h"

VX_FUZZ_SEEDS(Accent)() {
  const Bytes code(kVietCodeTable.begin(), kVietCodeTable.end());
  const Bytes cases(kVietCaseTable.begin(), kVietCaseTable.end());
  return {{"code-file", Prefixed(0, code)},
          {"code-resource", Prefixed(1, code)},
          {"case-resource", Prefixed(2, cases)}};
}
