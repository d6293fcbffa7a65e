// Text with a drop shadow and a one-pixel halo, as the picture exercises
// mark their buttons.
#pragma once

#include "platform/base/WinTypes.h"

class DrawTextLayout;

// Draws count 8-bit characters (-1: up to the NUL) with DrawTextA's format
// flags on a transparent background: first the shadow in shadowColor moved
// by (1, 1) (itself a halo when outlineOn), then the halo in outlineColor
// (the text at the eight neighbouring offsets), then the text itself. The
// text is laid out once for all of them.
void DrawHaloText(HDC dc, const RECT& rect, const char* text, int count, bool shadowOn, bool outlineOn,
                  COLORREF textColor, COLORREF outlineColor, COLORREF shadowColor, UINT format);
// The same with a text laid out for rectangles of rect's size.
void DrawHaloLayout(HDC dc, const RECT& rect, const DrawTextLayout& layout, bool shadowOn, bool outlineOn,
                    COLORREF textColor, COLORREF outlineColor, COLORREF shadowColor);
