// The text form of every kind, and the same cut short.
#include "equations/forms/EqTextForm.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/SeedEquations.h"

VX_FUZZ_SEEDS(EqTextForm)() {
  std::string text;
  int pos = 1;
  vxeq::ExportTo(*EveryKindRow(), text, pos);
  const Bytes every(text.begin(), text.end());
  return {{"every-kind", every}, {"short", Bytes(every.begin(), every.begin() + every.size() / 3)}};
}
