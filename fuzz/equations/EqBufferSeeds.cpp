// The buffer of every kind, an old buffer without marks, and one cut short.
#include "equations/forms/EqByteForms.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/SeedEquations.h"

VX_FUZZ_SEEDS(EqBuffer)() {
  const vxeq::EqBytes every = vxeq::SaveToBuffer(*EveryKindRow());
  Bytes old(136, 0);
  const Bytes items = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 0xE9, 0};
  old.insert(old.end(), items.begin(), items.end());
  return {{"every-kind", every}, {"old", old}, {"short", Bytes(every.begin(), every.begin() + 300)}};
}
