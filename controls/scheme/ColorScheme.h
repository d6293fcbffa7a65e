// The scheme every own control shares: defaults, the current scheme that
// dialogs adopt when they are made, and the test for dark backgrounds.
#pragma once

#include <cstdint>

#include "platform/vcl/graphics/Graphics.h"

class TWinControl;

constexpr TColor kDefaultGradientColor1 = 0xC2F0FF;
constexpr TColor kDefaultGradientColor2 = 0x82DEFF;
// A colour whose luminance is at most this counts as dark.
constexpr WORD DarkColorLevel = 128;

extern HPALETTE CurrentPalette;
extern TColor CurrentBackColor;
extern TColor CurrentHighColor;
extern TColor CurrentShadColor;
void SetCurrentColors(HPALETTE palette, TColor back, TColor high, TColor shad);
// The screen's colour depth; below 16 the system colours stand in for the scheme.
int ScreenBitsPerPixel();

// round(0.30 R + 0.59 G + 0.11 B) of the colour resolved to RGB, ties to even.
std::int32_t ColorLuminance(TColor color);
// The one dark test of every control: luminance at most DarkColorLevel.
bool IsDark(TColor color);
// Black or white, whichever stands out more from `ground` (the larger ratio
// of relative luminances, at least 4.5 : 1 on every ground).
TColor ReadableTextColor(TColor ground);
// On a dark back colour, the labels, advanced labels and other captioned
// controls owned by owner get white fonts; a light one changes nothing.
void AdjustFontColors(TWinControl* owner, TColor backColor);
