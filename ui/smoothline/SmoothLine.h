// Anti-aliased lines of any width and round dots, drawn pixel by pixel on
// a device context (GetPixel and SetPixel), honouring the pen's dash style
// and the context's raster mode: the copy modes (R2_COPYPEN, R2_NOTCOPYPEN,
// R2_BLACK) blend a pixel towards the colour by its coverage, the merge
// modes (R2_MERGEPEN, R2_MERGENOTPEN, R2_WHITE) add the covered colour; a
// NOT mode uses the colour's complement. Meant for small drawings.
#pragma once

#include "platform/base/WinTypes.h"

// A line from the context's current position to (x, y), which becomes the
// current position; the raster mode is as before. Another raster mode, or a
// null pen, draws nothing and leaves the position. The last row (steep
// lines) or column (flat lines) is not drawn.
void SmoothLineTo(HDC dest, int x, int y, COLORREF color, int width);
// A round dot centred at (x, y), mixed by the context's raster mode.
void SmoothDot(HDC dest, int x, int y, COLORREF color, int width);
