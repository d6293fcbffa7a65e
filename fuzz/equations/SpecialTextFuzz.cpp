// Special text as documents store it: any UTF-16 text, drawn wrapped and
// measured on one line, with the first byte choosing the wrapping edge.
#include <string>

#include "equations/specialtext/SpecialText.h"
#include "fuzz/FuzzTargets.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "testsupport/platform/DibCanvas.h"

VX_FUZZ_TARGET(SpecialText)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const int right = input.Byte() * 2;
  std::u16string text(input.RestSize() / 2, u' ');
  for (char16_t& c : text) c = char16_t(input.Word());
  DibCanvas surface(256, 64);
  TCanvas canvas;
  canvas.SetHandle(surface.dc());
  for (const int flags : {0, SPECTEXT_ONE_LINE | SPECTEXT_MEASURE_ONLY}) {
    RECT rect{0, 0, right, 0};
    vxeq::DrawSpecialText(canvas, rect, text, flags, vxeq::kDefaultSpecTextMarks);
  }
  canvas.SetHandle(0);
  return 0;
}
