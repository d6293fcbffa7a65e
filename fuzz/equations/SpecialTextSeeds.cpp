// Lines with every code, a tab, line ends and an embedded equation.
#include <string>

#include "equations/forms/EqTextForm.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/equations/SeedEquations.h"

namespace {

// Lays a seed out as the target reads it: one byte for the edge, then each UTF-16 unit with its
// low byte first, so that u"x" becomes 78 00.
vxfuzz::Bytes Encode(std::uint8_t right, const std::u16string& text) {
  vxfuzz::Bytes bytes{right};
  for (const char16_t c : text) {
    bytes.push_back(std::uint8_t(c & 0xFF));
    bytes.push_back(std::uint8_t(c >> 8));
  }
  return bytes;
}

}  // namespace

VX_FUZZ_SEEDS(SpecialText)() {
  std::string form;
  int pos = 1;
  vxeq::ExportTo(*EveryKindRow(), form, pos);
  const std::u16string codes = u"H\\_2\\0O x\\-2\\0 ~Bb~B _i_ ~Uu~u ~Yp~Y ~Mm~M ~Nn~n\tx\ry \\q~q";
  // The first argument is half the right edge, since the target doubles it: 60 gives an edge of
  // 120, and 20 gives the unclosed equation only 40.
  return {{"codes", Encode(60, codes)},
          {"equation", Encode(120, u"a \\E" + std::u16string(form.begin(), form.end()) + u"\\e b")},
          {"open-equation", Encode(20, u"a \\E0011")}};
}
