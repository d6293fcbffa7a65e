/*
 * Lets callers work on DIB objects through a plain TDibBaseObj pointer. CreateDibObject chooses
 * the concrete type, the calls in between check their pointers and forward to the object, and
 * FreeDibObject deletes it. Where a second object is involved, the method runs on Obj and gets
 * Source as an argument, and both are tested first. The drawing itself is left to the objects; the
 * code here adds null checks, a few narrowing casts, two type checks and the size rules for
 * copying a palette or pixels. It keeps no state between calls.
 */
#include "graphics/exports/DibObjectExports.h"

#include <cstring>

namespace {

// A full palette: 256 entries of 4 bytes each, the size of an RGBQUAD.
constexpr std::size_t kPaletteBytes = 1024;

// Guard for the calls that use two objects. The method is called on the first one, so a null there
// could not be left for the method to handle; a null source is stopped at the same point, before
// any drawing code is entered.
bool Both(const TDibBaseObj* obj, const TDibBaseObj* source) { return obj != nullptr && source != nullptr; }

}  // namespace

// Only the low byte of BitCount counts: 8 gives an 8-bit object, and so does 264 (0x108), whose
// low byte is 8. Every other low byte, 0 and 32 included, gives a 24-bit object rather than a
// failure.
TDibBaseObj* CreateDibObject(DWORD BitCount) {
  if (BYTE(BitCount) == 8) return new TDib8Bits;
  return new TDib24Bits;
}

// Objects of either derived type are deleted through the base pointer, which depends on a virtual
// destructor in TDibBaseObj. For a null Obj, delete does nothing.
void FreeDibObject(TDibBaseObj* Obj) { delete Obj; }

HGLOBAL dibGetHandle(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->Handle : 0; }

// Goes through the SetHandle method instead of writing the Handle field that dibGetHandle reads,
// so the object itself carries out the change of block.
void dibSetHandle(TDibBaseObj* Obj, HGLOBAL Block) {
  if (Obj != nullptr) Obj->SetHandle(Block);
}

HGLOBAL dibGetAlphaHandle(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->GetAlphaHandle() : 0; }

void dibSetAlphaHandle(TDibBaseObj* Obj, HGLOBAL Block) {
  if (Obj != nullptr) Obj->SetAlphaHandle(Block);
}

BYTE dibGetLock(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->Lock : 0; }

// The value is stored as given and replaces the old one. Nothing is counted here, so nested users
// have to read the old value with dibGetLock and put it back themselves.
void dibSetLock(TDibBaseObj* Obj, BYTE Value) {
  if (Obj != nullptr) Obj->Lock = Value;
}

LONG dibGetWidth(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->Width : 0; }
LONG dibGetHeight(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->Height : 0; }
LONG dibGetAlignWidth(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->AlignWidth : 0; }
// The number is bytes per pixel, not bits; dibCopyTo relies on the same field being 1 for an 8-bit
// target.
BYTE dibGetBits(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->BytesPerPixel : 0; }

void dibSetAttributes(TDibBaseObj* Obj, LONG Width, LONG Height) {
  if (Obj != nullptr) Obj->SetAttributes(Width, Height);
}

// The name is tested together with the object, so a null FileName gives FALSE and leaves the
// object untouched. The two save functions follow the same pattern.
BOOL dibLoadFromFile(TDibBaseObj* Obj, const char* FileName) {
  return Obj != nullptr && FileName != nullptr && Obj->LoadFromFile(FileName);
}

BOOL dibSaveToFile(TDibBaseObj* Obj, const char* FileName) {
  return Obj != nullptr && FileName != nullptr && Obj->SaveToFile(FileName);
}

BOOL dibSaveToDexFile(TDibBaseObj* Obj, const char* FileName) {
  return Obj != nullptr && FileName != nullptr && Obj->SaveToDexFile(FileName);
}

void dibCreateAlphaChannel(TDibBaseObj* Obj) {
  if (Obj != nullptr) Obj->CreateAlphaChannel();
}

// Unlike dibLoadFromFile this reports no result, so a null argument and a completed call look the
// same to the caller.
void dibLoadAlphaFromFile(TDibBaseObj* Obj, const char* FileName) {
  if (Obj != nullptr && FileName != nullptr) Obj->LoadAlphaFromFile(FileName);
}

void dibConvertAlphaGrayscale(TDibBaseObj* Obj) {
  if (Obj != nullptr) Obj->ConvertAlphaGrayscale();
}

void dibAttachBitmap(TDibBaseObj* Obj, HBITMAP Bitmap) {
  // dynamic_cast gives null both for a null Obj and for an object that is not a TDib24Bits, so
  // this one test covers both cases and an 8-bit object stays as it was.
  if (auto* object = dynamic_cast<TDib24Bits*>(Obj)) object->AttachBitmap(Bitmap);
}

TDib8Bits* dibGetAlphaDib(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->AlphaDib : nullptr; }
BYTE dibGetTransColor(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->TransColor : 0; }
// This getter and the next two hand out the object's own pointers, not copies, so writing through
// them changes the object's pixels or palette directly.
BYTE* dibGetDibPtr(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->DibPtr : nullptr; }
BYTE* dibGetDibData(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->DibData : nullptr; }
RGBQUAD* dibGetDibPal(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->DibPal : nullptr; }
LONG dibGetDibSize(TDibBaseObj* Obj) { return Obj != nullptr ? Obj->DibSize : 0; }

void dibSetTransColor(TDibBaseObj* Obj, BYTE Index) {
  if (Obj != nullptr) Obj->TransColor = Index;
}

void dibSetDibPal(TDibBaseObj* Obj, const RGBQUAD* Palette) {
  // The copy takes the full 1024 bytes whatever the caller filled in, so Palette must point to 256
  // entries even if fewer are used. An object without a palette has a null DibPal and is skipped;
  // without that test memcpy would write through null.
  if (Obj != nullptr && Obj->DibPal != nullptr && Palette != nullptr)
    std::memcpy(Obj->DibPal, Palette, kPaletteBytes);
}

void dibCopyTo(TDibBaseObj* Obj, TDibBaseObj* Target) {
  // The cast picks out 8-bit sources, and it also yields null for a null Obj, which is why Obj has
  // no test of its own.
  auto* object = dynamic_cast<TDib8Bits*>(Obj);
  if (object == nullptr || Target == nullptr) return;
  // The rows are copied as they are: only a target of the same size and
  // depth can take them.
  if (Target->BytesPerPixel == 1 && Target->DibSize == object->DibSize) object->CopyTo(Target);
}

// A null Obj and a pixel whose value is 0 give the same answer, so 0 alone does not show that a
// pixel was read.
DWORD dibGetPixel(TDibBaseObj* Obj, LONG X, LONG Y) { return Obj != nullptr ? Obj->GetPixel(X, Y) : 0; }

COLORREF dibGetPixelEx(TDibBaseObj* Obj, LONG X, LONG Y) {
  return Obj != nullptr ? Obj->GetPixelEx(X, Y) : 0;
}

void dibPutPixel(TDibBaseObj* Obj, LONG X, LONG Y, COLORREF Color) {
  if (Obj != nullptr) Obj->PutPixel(X, Y, Color);
}

void dibPutShadPixel(TDibBaseObj* Obj, LONG X, LONG Y, WORD Percent) {
  if (Obj != nullptr) Obj->PutShadPixel(X, Y, Percent);
}

void dibBar(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) {
  if (Obj != nullptr) Obj->Bar(X1, Y1, X2, Y2, Color);
}

void dibBarShadow(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, WORD Percent) {
  if (Obj != nullptr) Obj->BarShadow(X1, Y1, X2, Y2, Percent);
}

void dibLine(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) {
  if (Obj != nullptr) Obj->Line(X1, Y1, X2, Y2, Color);
}

// Width and Color are both integers, so swapping them still compiles. The outline shapes that
// follow keep the same order, Width and then Color.
void dibLineEx(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color) {
  if (Obj != nullptr) Obj->LineEx(X1, Y1, X2, Y2, Width, Color);
}

void dibRectangle(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color) {
  if (Obj != nullptr) Obj->Rectangle(X1, Y1, X2, Y2, Width, Color);
}

void dibCircle(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color) {
  if (Obj != nullptr) Obj->Circle(CX, CY, Radius, Width, Color);
}

void dibSlice(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, COLORREF Color) {
  if (Obj != nullptr) Obj->Slice(CX, CY, Radius, Color);
}

void dibEllipse(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color) {
  if (Obj != nullptr) Obj->Ellipse(CX, CY, RX, RY, Width, Color);
}

void dibFillEllipse(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color) {
  if (Obj != nullptr) Obj->FillEllipse(CX, CY, RX, RY, Color);
}

void dibPolygon(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Sides, LONG Radius, LONG StartAngle, LONG Width,
                COLORREF Color) {
  // Sides is cut to a byte on the way: 6 stays 6, but 260 arrives as 4 and 256 as 0.
  if (Obj != nullptr) Obj->Polygon(CX, CY, BYTE(Sides), Radius, StartAngle, Width, Color);
}

void dibPetal(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color) {
  if (Obj != nullptr) Obj->Petal(CX, CY, Radius, K, Angle, Color);
}

void dibFloodFill(TDibBaseObj* Obj, LONG X, LONG Y, COLORREF Color) {
  if (Obj != nullptr) Obj->FloodFill(X, Y, Color);
}

// From here to dibPetalMerge the calls take a Percent as their last argument. It goes to the
// object unchanged, so no upper limit such as 100 is enforced at this level.
void dibPutMergePixel(TDibBaseObj* Obj, LONG X, LONG Y, COLORREF Color, WORD Percent) {
  if (Obj != nullptr) Obj->PutMergePixel(X, Y, Color, Percent);
}

void dibBarMerge(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent) {
  if (Obj != nullptr) Obj->BarMerge(X1, Y1, X2, Y2, Color, Percent);
}

void dibLineMerge(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent) {
  if (Obj != nullptr) Obj->LineMerge(X1, Y1, X2, Y2, Color, Percent);
}

void dibRectangleMerge(TDibBaseObj* Obj, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color,
                       WORD Percent) {
  if (Obj != nullptr) Obj->RectangleMerge(X1, Y1, X2, Y2, Width, Color, Percent);
}

void dibCircleMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color,
                    WORD Percent) {
  if (Obj != nullptr) Obj->CircleMerge(CX, CY, Radius, Width, Color, Percent);
}

void dibSliceMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, COLORREF Color, WORD Percent) {
  if (Obj != nullptr) Obj->SliceMerge(CX, CY, Radius, Color, Percent);
}

void dibEllipseMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color,
                     WORD Percent) {
  if (Obj != nullptr) Obj->EllipseMerge(CX, CY, RX, RY, Width, Color, Percent);
}

void dibFillEllipseMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color, WORD Percent) {
  if (Obj != nullptr) Obj->FillEllipseMerge(CX, CY, RX, RY, Color, Percent);
}

void dibPolygonMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Sides, LONG Radius, LONG StartAngle,
                     COLORREF Color, WORD Percent) {
  // The same cut to a byte as in dibPolygon, so both functions see the same number of sides for
  // the same argument.
  if (Obj != nullptr) Obj->PolygonMerge(CX, CY, BYTE(Sides), Radius, StartAngle, Color, Percent);
}

void dibPetalMerge(TDibBaseObj* Obj, LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color,
                   WORD Percent) {
  if (Obj != nullptr) Obj->PetalMerge(CX, CY, Radius, K, Angle, Color, Percent);
}

// Only Obj is tested; Hdc goes to the object as it came, here and in dibDrawPart.
void dibDraw(TDibBaseObj* Obj, HDC Hdc, LONG X, LONG Y) {
  if (Obj != nullptr) Obj->Draw(Hdc, X, Y);
}

void dibDrawPart(TDibBaseObj* Obj, HDC Hdc, LONG XDest, LONG YDest, LONG DestWidth, LONG DestHeight,
                 LONG XSrc, LONG YSrc, LONG SrcWidth, LONG SrcHeight) {
  if (Obj != nullptr)
    Obj->DrawPart(Hdc, XDest, YDest, DestWidth, DestHeight, XSrc, YSrc, SrcWidth, SrcHeight);
}

void dibDrawTransparent(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY) {
  if (Both(Obj, Source)) Obj->DrawTransparent(X, Y, Source, MirrorX, MirrorY);
}

void dibDrawShadow(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY,
                   WORD Percent) {
  if (Both(Obj, Source)) Obj->DrawShadow(X, Y, Source, MirrorX, MirrorY, Percent);
}

// The source rectangle SX, SY, W, H is forwarded without being compared with the size of either
// object, so any clipping has to come from the method. The same goes for the other calls that take
// these four values.
void dibDrawPeace(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                  LONG MirrorX, LONG MirrorY) {
  if (Both(Obj, Source)) Obj->DrawPeace(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY);
}

void dibDrawPeaceShadow(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                        LONG H, LONG MirrorX, LONG MirrorY, WORD Percent) {
  if (Both(Obj, Source)) Obj->DrawPeaceShadow(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Percent);
}

void dibDrawArea(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                 LONG MirrorX, LONG MirrorY) {
  if (Both(Obj, Source)) Obj->DrawArea(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY);
}

void dibDrawMerge(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                  LONG MirrorX, LONG MirrorY, WORD Percent) {
  if (Both(Obj, Source)) Obj->DrawMerge(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Percent);
}

void dibDrawMergeOpaque(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                        LONG H, LONG MirrorX, LONG MirrorY, WORD Percent) {
  if (Both(Obj, Source)) Obj->DrawMergeOpaque(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Percent);
}

// Table is a bare pointer with no length, so it can be tested for null but not for size. The
// caller must supply every entry the method will read for the given Index and rectangle. The five
// other OnLine functions follow the same rule.
void dibDrawNormalOnLineY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                          LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  if (Both(Obj, Source) && Table != nullptr)
    Obj->DrawNormalOnLineY(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Table, Index);
}

void dibDrawOnLineY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                    LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  if (Both(Obj, Source) && Table != nullptr)
    Obj->DrawOnLineY(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Table, Index);
}

void dibDrawMergeOnLineY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                         LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent) {
  if (Both(Obj, Source) && Table != nullptr)
    Obj->DrawMergeOnLineY(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Table, Index, Percent);
}

// The X functions take the same argument lists as their Y counterparts, so calling one in place of
// the other compiles without complaint.
void dibDrawOnLineX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                    LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  if (Both(Obj, Source) && Table != nullptr)
    Obj->DrawOnLineX(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Table, Index);
}

void dibDrawNormalOnLineX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                          LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index) {
  if (Both(Obj, Source) && Table != nullptr)
    Obj->DrawNormalOnLineX(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Table, Index);
}

void dibDrawMergeOnLineX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                         LONG H, LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent) {
  if (Both(Obj, Source) && Table != nullptr)
    Obj->DrawMergeOnLineX(X, Y, Source, SX, SY, W, H, MirrorX, MirrorY, Table, Index, Percent);
}

// Source comes after the two percentages here, not right after the position as in the dibDraw
// calls above.
void dibScale(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source) {
  if (Both(Obj, Source)) Obj->Scale(X, Y, PercentX, PercentY, Source);
}

// X and Y are WORDs, where dibScale takes LONGs. A negative position cannot be expressed: -1
// passed by a caller arrives as 65535.
void dibScaleShadow(TDibBaseObj* Obj, WORD X, WORD Y, WORD PercentX, WORD PercentY, WORD ShadowPercent,
                    TDibBaseObj* Source) {
  if (Both(Obj, Source)) Obj->ScaleShadow(X, Y, PercentX, PercentY, ShadowPercent, Source);
}

void dibRotate(TDibBaseObj* Obj, LONG X, LONG Y, LONG Angle, TDibBaseObj* Source) {
  if (Both(Obj, Source)) Obj->Rotate(X, Y, Angle, Source);
}

// Angle is a WORD here but a LONG in dibRotate. A caller's -90 therefore becomes 65446 before the
// object sees it, while dibRotate would pass -90 on.
void dibScaleRotate(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle,
                    TDibBaseObj* Source) {
  if (Both(Obj, Source)) Obj->ScaleRotate(X, Y, PercentX, PercentY, Angle, Source);
}

// First and Count are forwarded unchecked, because the length of Table is not known here; the
// caller has to keep them within it. dibRunScaleX works the same way.
void dibRunScaleY(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, const SHORT* Table, LONG First,
                  LONG Count) {
  if (Both(Obj, Source) && Table != nullptr) Obj->RunScaleY(X, Y, Source, Table, First, Count);
}

void dibRunScaleX(TDibBaseObj* Obj, LONG X, LONG Y, TDibBaseObj* Source, const SHORT* Table, LONG First,
                  LONG Count) {
  if (Both(Obj, Source) && Table != nullptr) Obj->RunScaleX(X, Y, Source, Table, First, Count);
}

void dibFlipHorizontal(TDibBaseObj* Obj) {
  if (Obj != nullptr) Obj->FlipHorizontal();
}

void dibFlipVertical(TDibBaseObj* Obj) {
  if (Obj != nullptr) Obj->FlipVertical();
}

// The Ex forms take the arguments of the plain call and add a source rectangle and a closing
// Percent. That last value is separate from PercentX and PercentY and stands after the rectangle.
void dibScaleEx(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source, LONG SX,
                LONG SY, LONG W, LONG H, WORD Percent) {
  if (Both(Obj, Source)) Obj->ScaleEx(X, Y, PercentX, PercentY, Source, SX, SY, W, H, Percent);
}

void dibRotateEx(TDibBaseObj* Obj, LONG X, LONG Y, LONG Angle, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
                 LONG H, WORD Percent) {
  if (Both(Obj, Source)) Obj->RotateEx(X, Y, Angle, Source, SX, SY, W, H, Percent);
}

// Keeps the WORD angle of dibScaleRotate, while dibRotateEx takes a LONG, so negative angles
// survive only in the latter.
void dibScaleRotateEx(TDibBaseObj* Obj, LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle,
                      TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, WORD Percent) {
  if (Both(Obj, Source)) Obj->ScaleRotateEx(X, Y, PercentX, PercentY, Angle, Source, SX, SY, W, H, Percent);
}
