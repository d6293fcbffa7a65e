// The palette messages of the system's own controls. They are performed on
// controls (dispatched straight to their handlers), never posted.
#pragma once

#include "platform/vcl/graphics/Graphics.h"

// Result: the receiver's current palette handle.
constexpr UINT CM_GETPALETTEHANDLE = 0xB7D1;
// LParam: the TPaletteObj whose palette changed.
constexpr UINT CM_PALETTEOBJCHANGED = 0xB7D2;
// LParam: a TColorScheme* to adopt.
constexpr UINT CM_SETCOLORSCHEME = 0xB7D3;
// On a dark scheme: a control whose caption shows on the scheme's back
// colour turns its font white (AdjustFontColors).
constexpr UINT CM_WHITENCAPTION = 0xB7D4;

// What CM_SETCOLORSCHEME carries: six 32-bit fields in this order.
struct TColorScheme {
  HPALETTE Palette = 0;
  TColor BackColor = clBtnFace;
  TColor HighColor = clBtnHighlight;
  TColor ShadColor = clBtnShadow;
  TColor GradientColor1 = 0;
  TColor GradientColor2 = 0;
};
