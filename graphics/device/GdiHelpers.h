// Basic drawing on a device context the caller owns: fonts in points, solid
// boxes and lines, sunken frames, shadowed text and device-dependent bitmaps
// with their palettes. Every pen, brush and memory device context made here
// is deleted before returning.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/modules/Modules.h"
#include "platform/text/Text.h"

// lfHeight = -round(PointSize * LOGPIXELSY / 72), weight 700 when Bold is not
// 0 (else 400), every other field 0; the face name is cut to fit.
void GetFont(HDC Hdc, LOGFONTA& LogFont, const char* FaceName, LONG PointSize, LONG Bold, BYTE Italic,
             BYTE Underline);
HFONT CreatePhysFont(HDC Hdc, const char* FaceName, LONG PointSize, LONG Bold, LONG Italic, LONG Underline);
// The module's BITMAP resource as a bitmap of the screen; an 8-bit picture's
// palette is made, realised on the screen and handed back in Palette (0
// otherwise). 0 when the resource is missing or unsound.
HBITMAP LoadBitmap256(HMODULE Module, const char* Name, HPALETTE& Palette);

BOOL FillBox(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, COLORREF Color);
BOOL Line(HDC Hdc, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color);
// An inside-frame outline through the four corners.
BOOL DisplayRect(HDC Hdc, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color);
// The graphics library's own module.
HMODULE AdvInstance();
// GetDC(Window), with Palette (when given) selected and realised.
HDC AdvGetDC(HWND Window, HPALETTE Palette, BYTE Background);
// A sunken frame of one-pixel lines; Right and Bottom are exclusive.
void DrawDipRectColor(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, COLORREF Dark, COLORREF Middle,
                      COLORREF Light);
// Text in ShadowColor moved by (Offset, Offset), then in Color, on a
// transparent background; returns what selecting the old font back gives.
HFONT TextShadow(HDC Hdc, LONG X, LONG Y, const char* Text, COLORREF Color, COLORREF ShadowColor, HFONT Font,
                 LONG Offset);
HFONT DrawTextShadow(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, const char* Text, COLORREF Color,
                     COLORREF ShadowColor, HFONT Font, LONG Offset, WORD Format);
// The whole bitmap copied at X, Y; Palette, when given, is selected and
// realised in Hdc first.
BOOL PutBitmap(HDC Hdc, LONG X, LONG Y, HBITMAP Bitmap, HPALETTE Palette, BYTE Background);
// The bitmap's rectangle (0, 0, FactorX x width, FactorY x height) stretched
// to (X, Y, Width, Height).
BOOL PutStretchBitmap(HDC Hdc, LONG X, LONG Y, LONG Width, LONG Height, LONG FactorX, LONG FactorY,
                      HBITMAP Bitmap, HPALETTE Palette, BYTE Background);
// A BMP file ("BM", its size not checked, a 40-byte header) as a bitmap of
// the screen; an 8-bit picture's palette is handed back in Palette. 0 when
// the file cannot be read or its picture is unsound.
HBITMAP ReadBitmap(const char* FileName, HPALETTE& Palette);
