/*
 * Measures or draws one line of special text through one helper, the two uses differing by a flag;
 * the device context's font, colour and background mode are put back afterwards.
 */
#include "ui/eqobjects/SpecLines.h"

#include "ui/eqobjects/EquationLibrary.h"

namespace vxeqobjects {

namespace {

TSpecLine SpecLine(HDC dc, TFont* font, TColor color, RECT area, const std::u16string& text,
                   std::int32_t flags) {
  const TEquationExports* eqs = EquationExports();
  if (eqs == nullptr) return {};
  const int saved = SaveDC(dc);
  SelectObject(dc, font->Handle());
  SetTextColor(dc, ColorToRGB(color));
  SetBkMode(dc, TRANSPARENT);
  const LONG result = eqs->DrawSpecTextDC(dc, &area, text.c_str(), SPECTEXT_ONE_LINE | flags);
  if (saved != 0) RestoreDC(dc, saved);
  // The width comes from the rectangle after the call, a by-value copy; the low word is the
  // height, the high word the ascent.
  return {area.right - area.left, LOWORD(result), HIWORD(result)};
}

}  // namespace

TSpecLine MeasureSpecLine(HDC dc, TFont* font, const RECT& area, const std::u16string& text) {
  return SpecLine(dc, font, clBlack, area, text, SPECTEXT_MEASURE_ONLY);
}

void DrawSpecLine(HDC dc, TFont* font, TColor color, const RECT& area, const std::u16string& text) {
  SpecLine(dc, font, color, area, text, 0);
}

}  // namespace vxeqobjects
