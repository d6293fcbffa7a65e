// The default record, a styled one, and one cut short.
#include "equations/model/EqFontId.h"
#include "fuzz/FuzzTargets.h"

VX_FUZZ_SEEDS(EqFontRecord)() {
  const auto plain = vxeq::EncodeFontRecord(vxeq::DefaultFontRecord());
  vxeq::TEqFontID styled{};
  vxeq::SetFontRecord(styled, "Times New Roman", 24, true, true, true);
  const auto bold = vxeq::EncodeFontRecord(styled);
  return {{"default", Bytes(plain.begin(), plain.end())},
          {"styled", Bytes(bold.begin(), bold.end())},
          {"short", Bytes(plain.begin(), plain.begin() + 100)}};
}
