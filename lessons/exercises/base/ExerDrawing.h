// Drawing helpers shared by the exercise controls.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/vcl/graphics/Graphics.h"

#include <string>

class TCanvas;

// An 8 x 8 cross with its top-left at (x, y), pixel by pixel in color.
void DrawCrossMark(HDC dc, int x, int y, TColor color);
// The widest of the text's pieces between blanks; 0 for an empty text.
int MaxWordWidthW(HDC dc, const WCHAR* text);
// Word-wrapped text in rect shifted by (d, d) in shadowColor, then in rect
// in textColor, with font (the previous font comes back).
void DrawEmbossedTextW(HDC dc, const RECT& rect, const WCHAR* text, int d, HFONT font, TColor shadowColor,
                       TColor textColor);

// The height of text word-wrapped in rect's width (0 for no text).
int WrappedTextHeight(HDC dc, const RECT& rect, const std::u16string& text);
// Text word-wrapped and left-aligned in rect, on a transparent background.
void DrawWrappedItemText(HDC dc, const RECT& rect, const std::u16string& text);
// The item number "n." right-aligned on one line in rect, in bold and color;
// the canvas's font style comes back. The number's width.
int DrawItemNumber(TCanvas* canvas, const RECT& rect, int number, TColor color);
