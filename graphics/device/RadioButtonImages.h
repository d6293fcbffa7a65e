// The radio-button images that the palette-aware radio buttons draw: one
// strip of 13 x 13 cells built into the graphics library as the "DEXBITMAP"
// resource "ZKGDIRADBUT".
#pragma once

#include "platform/gdi/Gdi.h"

class TDibBaseObj;

// A new 8-bit object of 39 x 13 pixels with an alpha plane; the caller frees
// it with zkgdiFreeRadioButtonImage.
TDibBaseObj* zkgdiLoadRadioButtonImage();
// Null is ignored.
void zkgdiFreeRadioButtonImage(TDibBaseObj* Strip);
// One button at X, Y composited through the alpha plane: State 0, 1 or 2 is
// that cell; 3 is cell 0 and 4 cell 2 at half strength (disabled). Any other
// State, or a null strip, draws nothing.
void zkgdiDrawRadioButton(HDC Hdc, TDibBaseObj* Strip, LONG X, LONG Y, DWORD State);
