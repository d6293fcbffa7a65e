/*
 * Holds the current scheme as plain globals and judges colours by two measures: a weighted sum of
 * the raw channels for the dark test, and gamma-corrected luminance for choosing black or white
 * text. System colours are resolved to RGB before either is taken.
 */
#include "controls/scheme/ColorScheme.h"

#include <cmath>

#include "controls/labels/AdvLabel.h"
#include "controls/scheme/PaletteMessages.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/WinUser.h"

HPALETTE CurrentPalette = 0;
TColor CurrentBackColor = clBtnFace;
TColor CurrentHighColor = clBtnHighlight;
TColor CurrentShadColor = clBtnShadow;

void SetCurrentColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
  CurrentPalette = palette;
  CurrentBackColor = back;
  CurrentHighColor = high;
  CurrentShadColor = shad;
}

std::int32_t ColorLuminance(TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  const Extended value = 0.30L * GetRValue(rgb) + 0.59L * GetGValue(rgb) + 0.11L * GetBValue(rgb);
  return std::int32_t(Round(value));
}

// The limit itself is dark: grey 128 gives 128 and is dark, grey 129 is light. Pure green gives
// 150, light.
bool IsDark(TColor color) { return ColorLuminance(color) <= DarkColorLevel; }

namespace {

double LinearChannel(BYTE value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  return 0.2126 * LinearChannel(GetRValue(rgb)) + 0.7152 * LinearChannel(GetGValue(rgb)) +
         0.0722 * LinearChannel(GetBValue(rgb));
}

}  // namespace

TColor ReadableTextColor(TColor ground) {
  const double l = RelativeLuminance(ground);
  return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? clBlack : clWhite;
}

void AdjustFontColors(TWinControl* owner, TColor backColor) {
  if (owner == nullptr || !IsDark(backColor)) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* component = owner->Components(i);
    // Plain labels are whitened directly; other controls decide for themselves on the message.
    if (auto label = dynamic_cast<TLabel*>(component))
      label->Font()->SetColor(clWhite);
    else if (auto control = dynamic_cast<TControl*>(component))
      control->Perform(CM_WHITENCAPTION);
  }
}

int ScreenBitsPerPixel() {
  const HDC screen = GetDC(0);
  const int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(0, screen);
  return bits;
}
