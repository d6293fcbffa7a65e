// A file of every kind, an empty row's file and one cut short.
#include "equations/forms/EqByteForms.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/SeedEquations.h"

VX_FUZZ_SEEDS(EqFile)() {
  const vxeq::EqBytes every = vxeq::EquationFileBytes(*EveryKindRow());
  vxeq::TEquation empty;
  return {{"every-kind.eqf", every},
          {"empty.eqf", vxeq::EquationFileBytes(empty)},
          {"short.eqf", Bytes(every.begin(), every.begin() + 200)}};
}
