// A file of every kind, an empty row's file and one cut short.
#include "equations/forms/EqByteForms.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SeedEquations.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() {
  const vxeq::EqBytes every = vxeq::EquationFileBytes(*EveryKindRow());
  vxeq::TEquation empty;
  return {{"every-kind.eqf", every},
          {"empty.eqf", vxeq::EquationFileBytes(empty)},
          {"short.eqf", Bytes(every.begin(), every.begin() + 200)}};
}
