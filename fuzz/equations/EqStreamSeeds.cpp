// The stream list of every kind, and the same cut short.
#include "equations/forms/EqByteForms.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/SeedEquations.h"

VX_FUZZ_SEEDS(EqStream)() {
  vxeq::EqBytes every;
  vxeq::WriteToStream(*EveryKindRow(), every);
  return {{"every-kind", every}, {"short", Bytes(every.begin(), every.begin() + every.size() / 2)}};
}
