// Packed DIBs of any depth (a BITMAPINFOHEADER, its colour table and the
// pixel rows in a global memory block) drawn on device contexts.
// The procedures named Str draw through DrawDib with a handle of their own for
// each call; the ones named DIBit through StretchDIBits. Flags go to DrawDib
// unchanged. A block that cannot be locked or fails the packed-DIB check
// (PackedDibCheck.h) draws nothing.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

// The whole DIB at X, Y. False when nothing could be drawn.
BOOL PutDIB(HDC Hdc, LONG X, LONG Y, HGLOBAL Block, WORD Flags);
// The whole DIB stretched to W x H: the result of closing the DrawDib handle;
// 0 for a bad block.
BOOL PutDIBStr(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block, WORD Flags);
// The source rectangle SX, SY, SW, SH stretched to W x H at X, Y; SW 0 and
// SH 0 stand for the DIB's width and height. Results as PutDIBStr.
BOOL AdvPutDIBStr(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block, LONG SX, LONG SY, LONG SW, LONG SH,
                  WORD Flags);
// The whole DIB stretched to W x H with colour-on-colour stretching; W 0 and
// H 0 stand for the DIB's own width and height. The result is that of
// unlocking the block and means nothing to the caller.
BOOL PutDIBit(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block);
// PutDIBit without the defaults for W and H.
BOOL PutDIBitStr(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block);
// The source rectangle SX, SY, SW, SH stretched to W x H at X, Y.
BOOL AdvPutDIBit(HDC Hdc, LONG X, LONG Y, LONG W, LONG H, HGLOBAL Block, LONG SX, LONG SY, LONG SW, LONG SH);
// Fits the DIB into the rectangle (Right and Bottom excluded) keeping its
// aspect ratio, centred, through PutDIBStr; 0 for a bad block.
BOOL StretchDIBToRect(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, HGLOBAL Block, WORD Flags);
