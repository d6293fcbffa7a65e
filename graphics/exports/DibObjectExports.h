// The flat functions through which other modules reach DIB objects: each
// calls the object's operation of the same name with the remaining
// arguments. A null object (or a null source where one is drawn) does
// nothing and gives 0 or null.
#pragma once

#include "graphics/dib/DibObj.h"

// The caller owns the new object and ends it with FreeDibObject. BitCount is a number of bits, so
// it cannot be filled from dibGetBits, which answers in bytes: the 1 of an 8-bit object would
// create a 24-bit one.
TDibBaseObj* CreateDibObject(DWORD BitCount);
// The pointer must not go into any dib call afterwards, since those functions recognise a null
// object but not a deleted one.
void FreeDibObject(TDibBaseObj* Obj);
HGLOBAL dibGetHandle(TDibBaseObj* Obj);
void dibSetHandle(TDibBaseObj* Obj, HGLOBAL Block);
HGLOBAL dibGetAlphaHandle(TDibBaseObj* Obj);
void dibSetAlphaHandle(TDibBaseObj* Obj, HGLOBAL Block);
// Gives 0 for a null object too, so 0 is no proof that an object exists.
BYTE dibGetLock(TDibBaseObj* Obj);
void dibSetLock(TDibBaseObj* Obj, BYTE Value);
LONG dibGetWidth(TDibBaseObj* Obj);
LONG dibGetHeight(TDibBaseObj* Obj);
LONG dibGetAlignWidth(TDibBaseObj* Obj);
// Multiply by 8 to get a bit count: an 8-bit object gives 1.
BYTE dibGetBits(TDibBaseObj* Obj);
void dibSetAttributes(TDibBaseObj* Obj, LONG Width, LONG Height);
// The result is exactly 1 or 0, because the object's answer is combined with the pointer tests by
// &&.
BOOL dibLoadFromFile(TDibBaseObj* Obj, const char* FileName);
BOOL dibSaveToFile(TDibBaseObj* Obj, const char* FileName);
BOOL dibSaveToDexFile(TDibBaseObj* Obj, const char* FileName);
void dibCreateAlphaChannel(TDibBaseObj* Obj);
void dibLoadAlphaFromFile(TDibBaseObj* Obj, const char* FileName);
void dibConvertAlphaGrayscale(TDibBaseObj* Obj);
// Only for 24-bit objects.
void dibAttachBitmap(TDibBaseObj* Obj, HBITMAP Bitmap);
// The result is itself a DIB object and can be passed to the other dib functions. It is the one
// Obj refers to, not a copy, so it must not be freed while Obj still uses it.
TDib8Bits* dibGetAlphaDib(TDibBaseObj* Obj);
BYTE dibGetTransColor(TDibBaseObj* Obj);
// Fetch this pointer again after dibSetHandle or dibSetAttributes instead of keeping it, since
// such calls may change what the object points to.
BYTE* dibGetDibPtr(TDibBaseObj* Obj);
BYTE* dibGetDibData(TDibBaseObj* Obj);
// Test the result even when Obj is valid: an object may have no palette, a case dibSetDibPal also
// allows for.
RGBQUAD* dibGetDibPal(TDibBaseObj* Obj);
LONG dibGetDibSize(TDibBaseObj* Obj);
// Index is a single byte, 0 to 255, so a COLORREF passed here would lose all but its lowest byte.
void dibSetTransColor(TDibBaseObj* Obj, BYTE Index);
// Copies 1024 bytes into the palette of an 8-bit object.
void dibSetDibPal(TDibBaseObj* Obj, const RGBQUAD* Palette);
// Only from 8-bit objects.
void dibCopyTo(TDibBaseObj* Obj, TDibBaseObj* Target);

// DWORD and COLORREF are the same type on Windows, so the compiler does not notice when this
// result is used where that of dibGetPixelEx is meant.
DWORD dibGetPixel(TDibBaseObj* Obj, LONG X, LONG Y);
COLORREF dibGetPixelEx(TDibBaseObj* Obj, LONG X, LONG Y);
// COLORREF keeps red in the lowest byte, so RGB(255, 0, 0) is 0x0000FF. The RGBQUAD entries of the
// palette functions start with blue instead, so the two cannot be copied into each other byte for
// byte.
void dibPutPixel(TDibBaseObj* Obj, LONG X, LONG Y, COLORREF Color);
void dibPutShadPixel(TDibBaseObj* Obj, LONG X, LONG Y, WORD Percent);
// X2 and Y2 are a second point, where the drawing calls further down take a width and a height.
void dibBar(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color);
void dibBarShadow(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, WORD Percent);
void dibLine(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color);
void dibLineEx(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color);
void dibRectangle(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color);
void dibCircle(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color);
void dibSlice(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, COLORREF Color);
void dibEllipse(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color);
void dibFillEllipse(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color);
// Keep Sides between 0 and 255; although it is declared as a LONG, only its low byte reaches the
// object.
void dibPolygon(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Sides, LONG Radius, LONG StartAngle, LONG Width,
                COLORREF Color);
void dibPetal(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color);
void dibFloodFill(TDibBaseObj* Obj, LONG X, LONG Y, COLORREF Color);
// Percent is unsigned, so a negative value does not mean less than nothing: -1 arrives as 65535.
void dibPutMergePixel(TDibBaseObj* Obj, LONG X, LONG Y, COLORREF Color, WORD Percent);
void dibBarMerge(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent);
void dibLineMerge(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent);
void dibRectangleMerge(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color,
                       WORD Percent);
void dibCircleMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color,
                    WORD Percent);
void dibSliceMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, COLORREF Color, WORD Percent);
void dibEllipseMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color,
                     WORD Percent);
void dibFillEllipseMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color, WORD Percent);
// Has no Width, unlike dibPolygon, so a call cannot be switched over by just adding Percent at the
// end.
void dibPolygonMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Sides, LONG Radius, LONG StartAngle,
                     COLORREF Color, WORD Percent);
void dibPetalMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color,
                   WORD Percent);

// This call and dibDrawPart hand the object a device context, while the draw calls after them hand
// it a second DIB object as Source.
void dibDraw(TDibBaseObj* Obj, HDC Hdc, LONG X, LONG Y);
// The destination rectangle comes first and the source rectangle second, each as position and then
// size. The two sizes are independent arguments and nothing here requires them to match.
void dibDrawPart(TDibBaseObj* Obj, HDC Hdc, LONG XDest, LONG YDest, LONG DestWidth, LONG DestHeight,
                 LONG XSrc, LONG YSrc, LONG SrcWidth, LONG SrcHeight);
void dibDrawTransparent(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY);
void dibDrawShadow(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY,
                   WORD Percent);
void dibDrawPeace(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                  LONG MirrorX, LONG MirrorY);
void dibDrawPeaceShadow(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                        LONG H, LONG MirrorX, LONG MirrorY, WORD Percent);
void dibDrawArea(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                 LONG MirrorX, LONG MirrorY);
void dibDrawMerge(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                  LONG MirrorX, LONG MirrorY, WORD Percent);
// Takes the same arguments as dibDrawMerge, so only the function name decides which of the two
// operations runs.
void dibDrawMergeOpaque(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                        LONG H, LONG MirrorX, LONG MirrorY, WORD Percent);
// Table is const and stays the caller's array; it is passed on as a pointer, without being copied
// on the way.
void dibDrawNormalOnLineY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                          LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
void dibDrawOnLineY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                    LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
// Percent follows Index at the end; both are integers, so a swapped pair still compiles.
void dibDrawMergeOnLineY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                         LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent);
void dibDrawOnLineX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                    LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
void dibDrawNormalOnLineX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                          LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
void dibDrawMergeOnLineX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                         LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent);

// The percentages are WORDs, so a negative factor cannot be used to mirror the picture.
void dibScale(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source);
// ShadowPercent stands before Source, whereas dibDrawShadow has its Percent at the very end.
void dibScaleShadow(TDibBaseObj* Obj, WORD X, WORD Y, WORD PercentX, WORD PercentY, WORD ShadowPercent,
                    TDibBaseObj* Source);
void dibRotate(TDibBaseObj* Obj, LONG X, LONG Y, LONG Angle, TDibBaseObj* Source);
void dibScaleRotate(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle,
                    TDibBaseObj* Source);
void dibRunScaleY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, const SHORT* Table, LONG First,
                  LONG Count);
void dibRunScaleX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, const SHORT* Table, LONG First,
                  LONG Count);
// The two flips take no Source; they are called on Obj alone.
void dibFlipHorizontal(TDibBaseObj* Obj);
void dibFlipVertical(TDibBaseObj* Obj);
void dibScaleEx(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source, LONG SX,
                LONG SY, LONG W, LONG H, WORD Percent);
void dibRotateEx(TDibBaseObj* Obj, LONG X, LONG Y, LONG Angle, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                 LONG H, WORD Percent);
// Three percentages and an angle are all WORDs here, so the compiler cannot catch a wrong order;
// Percent is the one after the source rectangle.
void dibScaleRotateEx(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle,
                      TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, WORD Percent);
