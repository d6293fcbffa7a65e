// The 8-bit twins of the wide font drawing: a font made from an extended
// font record, 8-bit text with the fourteen underline styles and single or
// double strike-out, and the samples of the underline styles.
#pragma once

#include "foundation/fonts/ExLogFont.h"
#include "platform/text/Text.h"

// In DEFAULT_CHARSET; the caller deletes it.
HFONT CreateFontFromRecA(HDC dest, const TExLogFont& rec, LONG size);
void DecoratedTextOutA(HDC dest, int x, int y, const char* text, int count, WORD underlineType,
                       COLORREF underlineColor, WORD strikeType, COLORREF strikeColor);
void DrawLineStyleSampleA(HDC dest, const RECT& rect, WORD lineType, COLORREF color);
