// Drawing helpers shared by the exercise controls.
#pragma once

#include "Graphics.h"
#include "WinTypes.h"

// An 8 x 8 cross with its top-left at (x, y), pixel by pixel in color.
void DrawCrossMark(HDC dc, int x, int y, TColor color);
// The widest of the text's pieces between blanks; 0 for an empty text.
int MaxWordWidthW(HDC dc, const WCHAR* text);
// Word-wrapped text in rect shifted by (d, d) in shadowColor, then in rect
// in textColor, with font (the previous font comes back).
void DrawEmbossedTextW(HDC dc, const RECT& rect, const WCHAR* text, int d, HFONT font, TColor shadowColor,
                       TColor textColor);
