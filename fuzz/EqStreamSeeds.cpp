// The stream list of every kind, and the same cut short.
#include "equations/forms/EqByteForms.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SeedEquations.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() {
  vxeq::EqBytes every;
  vxeq::WriteToStream(*EveryKindRow(), every);
  return {{"every-kind", every}, {"short", Bytes(every.begin(), every.begin() + every.size() / 2)}};
}
