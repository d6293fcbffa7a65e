// DIB objects composited onto device contexts through their alpha plane (or
// key): the device context's pixels under the destination are read into a
// 24-bit work bitmap, the object is drawn into it and the result is copied
// back. One work bitmap is kept between calls and remade when the size
// changes. A null object draws nothing.
#pragma once

#include "graphics/dib/DibObj.h"
#include "platform/gdi/Gdi.h"

void DrawAlphaDibOnDC(HDC Hdc, LONG X, LONG Y, TDibBaseObj* Object);
// For printers: the object as it would be composited, with its
// transparency kept, stretched to Width x Height through its alpha, so
// that a page without pixels to read (a vector printer) gets the picture
// and its alpha rather than a composition over nothing.
void PrintAlphaDibOnDC(HDC Hdc, LONG X, LONG Y, LONG Width, LONG Height, TDibBaseObj* Object);
void dibDrawMergeDC(HDC Hdc, LONG X, LONG Y, TDibBaseObj* Object, WORD Percent);
// A piece of the object; W and H are first limited to the object's width -
// SX + 1 and height - SY + 1.
void dibDrawPartAlpha(TDibBaseObj* Object, HDC Hdc, LONG X, LONG Y, LONG SX, LONG SY, LONG W, LONG H);
void dibDrawMergePartAlpha(TDibBaseObj* Object, HDC Hdc, LONG X, LONG Y, LONG SX, LONG SY, LONG W, LONG H,
                           WORD Percent);
// An 8-bit object with an alpha plane scaled to fit (X1, Y1)-(X2, Y2)
// inclusive; the composited area keeps the object's own size at (X1, Y1), so
// an enlarged picture is cut at its edges. Null and empty objects draw nothing.
void StretchAlphaDibOnDC(HDC Hdc, LONG X1, LONG Y1, LONG X2, LONG Y2, TDibBaseObj* Object);
