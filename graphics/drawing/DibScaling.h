// Scaled copies of 8-bit DIB objects.
#pragma once

#include "graphics/dib/DibObj.h"

// A new 24-bit object of round(PercentX * width / 100) x round(PercentY *
// height / 100) holding the scaled source: keyed areas keep the colour of the
// source's pixel (0, 0), or, for a source with an alpha plane, the picture
// comes with its alpha. Null when the source holds no image, is not 8-bit, a
// percent is 0 or the copy cannot be made.
TDib24Bits* dibGetScaleDib(WORD PercentX, WORD PercentY, TDibBaseObj* Source);
