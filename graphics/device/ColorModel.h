// Hue, lightness and saturation from 0 to 255 against COLORREF values.
// Hue 170 stands for a colour without hue (a grey).
#pragma once

#include "platform/base/WinTypes.h"

// The top byte of Color is ignored.
void RGBtoHLS(COLORREF Color, INT& H, INT& L, INT& S);
COLORREF HLStoRGB(INT H, INT L, INT S);
