// Colour gradients painted on a device context row by row (or column by
// column) with solid brushes, for the backgrounds of controls, captions and
// forms.
#pragma once

#include "platform/gdi/Gdi.h"

// Rows Top to Bottom - 1 from Color1 towards Color2, which is never quite
// reached: each channel steps by (channel2 - channel1) / (rows + 1).
void VColorGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, LONG Left, LONG Top, LONG Right, LONG Bottom);
// The same over the columns Left to Right - 1.
void HColorGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, LONG Left, LONG Top, LONG Right, LONG Bottom);
// Color1 to Color2 down to the row at Percent of the height, then Color2 to
// Color3.
void VerticalGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, COLORREF Color3, LONG Left, LONG Top,
                      LONG Right, LONG Bottom, LONG Percent);
void HorizontalGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, COLORREF Color3, LONG Left, LONG Top,
                        LONG Right, LONG Bottom, LONG Percent);
// Count colours over segments ending at the Count - 2 percentages (or
// positions), the last one at the rectangle's end. Fewer than five colours
// draw nothing.
void HorizontalMultiGradient(HDC Hdc, const COLORREF* Colors, const LONG* Percents, LONG Count, LONG Left,
                             LONG Top, LONG Right, LONG Bottom);
void VerticalMultiGradient(HDC Hdc, const COLORREF* Colors, const LONG* Percents, LONG Count, LONG Left,
                           LONG Top, LONG Right, LONG Bottom);
void HorizontalMultiGradientPos(HDC Hdc, const COLORREF* Colors, const LONG* Positions, LONG Count, LONG Left,
                                LONG Top, LONG Right, LONG Bottom);
void VerticalMultiGradientPos(HDC Hdc, const COLORREF* Colors, const LONG* Positions, LONG Count, LONG Left,
                              LONG Top, LONG Right, LONG Bottom);
// The colour with its HLS lightness moved by Delta (kept within 0 to 255).
COLORREF ChangeColorLight(COLORREF Color, LONG Delta);
