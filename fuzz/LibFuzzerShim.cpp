// The entry libFuzzer calls, in the fuzz build's binary of one target: every
// input goes to the one target the binary holds.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

namespace {

vxfuzz::Entry OnlyEntry() {
  const auto& entries = vxfuzz::Entries();
  if (entries.size() != 1) {
    std::fprintf(stderr, "a libFuzzer binary holds one fuzz target; this one holds %zu\n", entries.size());
    std::abort();
  }
  return entries.begin()->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vxfuzz::Entry entry = OnlyEntry();
  return entry(data, size);
}
