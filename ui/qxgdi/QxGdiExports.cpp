// The export table of the graphics library QXGDI: every function other
// modules bind at run time, by name and by ordinal (1 to 201; 7, 10 and 16
// are not used). No exception leaves an export: each is called through a
// guard that catches it and returns the export's failure result (0, null,
// false or nothing).
//
// The bitmap-font exports take the font's public operations in the order
// the font lists them; this table is the one place that holds their names,
// ordinals and arguments (Font is a TDibFont, Target a DIB object, Rect a
// pointer to a RECT, texts 8-bit with their length):
//
//   102 dfCreateDibFont         ()                                       -> font
//   103 dfFreeDibFont           (Font)
//   104 dfLoadFromFile          (Font, FileName)                         -> BOOL
//   105 dfLoadFromStream        (Font, Stream)                           -> BOOL
//   106 dfLoadPaletteFormat     (Font, Stream)                           -> BOOL
//   107 dfSavePaletteFormat     (Font, FileName)                         -> BOOL
//   108 dfCreateFontExFrom      (Font, Face, Size, Bold, Italic, Outline, FirstCode, LastCode)
//                                                                        -> atlas object
//   109 dfSetColor              (Font, TextColor, Color2)
//   110 dfUpdateColors          (Font)
//   111 dfTextWidth             (Font, Text, Length)                     -> u16 width
//   112 dfWriteText8            (Font, Text, Length, Target, X, Y)
//   113 dfWriteText24           (Font, Text, Length, Target, X, Y)
//   114 dfWriteTextShadow8      (Font, Text, Length, Target, X, Y)
//   115 dfWriteTextShadow24     (Font, Text, Length, Target, X, Y, Percent:16)
//   116 dfWriteTextMerge        (Font, Text, Length, Target, X, Y, Percent:16)
//   117 dfWriteTextMergeAligned (Font, Text, Length, Target, Rect, Flags, Percent:16)
//   118 dfDrawText8             (Font, Text, Length, Align, Target, Rect) -> height used
//   119 dfDrawText24            (Font, Text, Length, Align, Target, Rect) -> height used
//   120 dfDrawTextMerge         (Font, Text, Length, Align, Target, Rect, Percent:16)
//                                                                        -> height used
//   121 dfCalcText              (Font, Rect, Text, Length)               -> height
//   122 dfWrapLine              (Font, Rect, Text, Length)               -> end of the line
//   123 dfSaveToFile            (Font, FileName)                         -> BOOL
//   184 dfWriteTextEx           (Font, Text, Length, Target, X, Y, Percent:16)
//   185 dfDrawTextEx            (Font, Text, Length, Align, Target, Rect, Percent:16)
//                                                                        -> height used
//   186 dfSetAttr               (Font, Attr, Value): Attr 4 sets the kerning
//   187 dfGetAttr               (Font, Attr): 0 the atlas object, 1 TextHeight, 2 Baseline,
//                                 3 ExternalLeading, 4 Kerning
//
// "var" arguments of the other exports are pointers; a null one makes the
// export fail.
#include <type_traits>

#include "graphics/device/ColorGradients.h"
#include "graphics/device/ColorModel.h"
#include "graphics/device/DeviceBitmaps.h"
#include "graphics/device/DibDeviceDrawing.h"
#include "graphics/device/GdiHelpers.h"
#include "graphics/device/PackedDibDrawing.h"
#include "graphics/device/RadioButtonImages.h"
#include "graphics/drawing/DibBackgrounds.h"
#include "graphics/drawing/DibScaling.h"
#include "graphics/drawing/OffsetTables.h"
#include "graphics/exports/DibFontExports.h"
#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PackedDib.h"
#include "graphics/formats/PictureLibrary.h"
#include "graphics/formats/ResourcePictures.h"
#include "platform/modules/ModuleExports.h"
#include "ui/colordlg/SelectColorDialog.h"

namespace {

// Publishes graphics functions to other modules through one table that gives each its name, its
// ordinal and a guarded entry point. Functions that can take a caller's arguments as they come are
// entered directly, while the ten that need pointers tested first are entered through a small
// wrapper. A call runs through the guard, then the wrapper, then the library function, and the
// result returns the same way. The wrappers keep no state between calls. Their parameter lists
// must stay as callers bind them, because a lookup by name or ordinal checks no types.
void GetFontExport(HDC Hdc, LOGFONTA* LogFont, const char* FaceName, LONG PointSize, LONG Bold, BYTE Italic,
                   BYTE Underline) {
  // The test has to come before the dereference: using *LogFont through a null pointer is
  // undefined behaviour, not a thrown C++ exception, so the guard cannot be relied on to turn it
  // into a failure result. The export returns nothing, so a caller that passes null gets no sign
  // that the call was skipped. LogFont is the only pointer tested because it is the only one
  // dereferenced here; FaceName goes on as it came.
  if (LogFont != nullptr) GetFont(Hdc, *LogFont, FaceName, PointSize, Bold, Italic, Underline);
}

// The caller passes the address of its own HPALETTE variable and receives the bitmap handle as the
// result. The Export suffix keeps the wrapper apart from the library function: the unqualified
// LoadBitmap256 call below reaches the library, while the table publishes the wrapper under the
// plain name with ordinal 3. Renaming the wrapper to match its export would break that call.
HBITMAP LoadBitmap256Export(HMODULE Module, const char* Name, HPALETTE* Palette) {
  // 0 is the null HBITMAP and also what the guard returns after catching an exception. A caller
  // therefore tests one value for both cases, but cannot tell a null argument from a failure
  // further down.
  if (Palette == nullptr) return 0;
  // Module and Name are not dereferenced here, so they are passed on untested, and what a null in
  // either means is decided by LoadBitmap256. The returned handle goes to the caller unchanged;
  // this layer neither keeps a copy nor releases it.
  return LoadBitmap256(Module, Name, *Palette);
}

// Unlike LoadBitmap256Export, this one also insists on a name. Only null is refused: an empty
// string is a valid pointer, passes the test and reaches ReadBitmap, which decides the outcome.
HBITMAP ReadBitmapExport(const char* FileName, HPALETTE* Palette) {
  // Either null is enough to end the call before ReadBitmap runs. With a null FileName and a valid
  // Palette, the caller's palette variable keeps its previous value, so a caller should look at
  // the returned handle before it uses the palette.
  if (Palette == nullptr || FileName == nullptr) return 0;
  return ReadBitmap(FileName, *Palette);
}

// The three results go to separate caller variables, since a plain function has only one return
// value. The reverse conversion, HLStoRGB, stands in the table with no wrapper and is called
// through its guard directly.
void RGBtoHLSExport(COLORREF Color, INT* H, INT* L, INT* S) {
  // All or nothing: the three tests are joined, so if only S is null, H and L keep their old
  // values too and the caller never sees a partly converted colour. There is no return value to
  // report the skipped call, so a caller that needs to know has to check its own pointers first.
  if (H != nullptr && L != nullptr && S != nullptr) RGBtoHLS(Color, *H, *L, *S);
}

// Loads from a stream into two memory handles, stored through Color and Alpha, and returns the
// loader's DWORD. Both addresses are required even when the caller wants only one of the handles;
// null does not mean "skip this one" but makes the whole call fail.
DWORD LoadDibExFromStreamExport(TStream* Stream, HGLOBAL* Color, HGLOBAL* Alpha) {
  // Returning here writes to neither variable. If Color is valid and Alpha is null, *Color still
  // holds what the caller left in it, so a caller that frees its handles after a failed call
  // should set both to 0 beforehand. The stream is not read on this path, and its position stays
  // where it was.
  if (Stream == nullptr || Color == nullptr || Alpha == nullptr) return 0;
  // The wrapper does not rewind the stream before the call or close it afterwards, so loading is
  // asked for at the position the caller has set, and the stream object remains the caller's to
  // manage. The DWORD is passed back without being interpreted.
  return LoadDibExFromStream(Stream, *Color, *Alpha);
}

// The same contract as LoadDibExFromStreamExport, with a path in place of the stream: two required
// output addresses, and 0 when a pointer is null or an exception is caught. The two have
// neighbouring ordinals, 173 and 174, and take the outputs in the same order, so a change to the
// rule in one should be made in the other as well.
DWORD LoadDibExFileExport(const char* FileName, HGLOBAL* Color, HGLOBAL* Alpha) {
  // A null name fails here without any file being touched. A name that is not null but leads to no
  // readable file passes this test, and its result is the one LoadDibExFile gives or, if that
  // throws, the guard's 0.
  if (FileName == nullptr || Color == nullptr || Alpha == nullptr) return 0;
  return LoadDibExFile(FileName, *Color, *Alpha);
}

// Pointer is the address of the caller's buffer pointer and Length the address of its byte count,
// so a C caller writes &data and &length. DibObjectFromBufferExport takes the buffer pointer and
// the count themselves. A caller that binds at run time gets no compiler error for mixing up the
// two forms, so the extra level of indirection has to be kept exactly as it is.
DWORD LoadDibExFromBufferExport(const BYTE** Pointer, SIZE_T* Length, HGLOBAL* Color, HGLOBAL* Alpha) {
  // The order of the first two tests matters. The || operator stops at the first true operand, so
  // *Pointer is read only after Pointer is known not to be null; swapped, the test itself would
  // dereference null. Two levels are checked for the buffer but only one for the length: a null
  // Length fails, while a count of 0 stored behind it is passed on to the loader.
  if (Pointer == nullptr || *Pointer == nullptr || Length == nullptr || Color == nullptr || Alpha == nullptr)
    return 0;
  // Length has to point at a full SIZE_T. Where that type is 8 bytes wide, the address of a 4-byte
  // counter would make this read take in the 4 bytes after it and yield a wrong count. Pointer and
  // Length are dereferenced just once more here, after the tests above have let them through.
  return LoadDibExFromBuffer(*Pointer, *Length, *Color, *Alpha);
}

// Takes one picture, chosen by N, from the library file and stores its two handles through the
// same pair of output addresses as the LoadDibEx wrappers. A caller can therefore treat the
// results of all four alike: check the DWORD first, then use the handles.
DWORD GetDibFromLibExport(const char* FileName, LONG N, HGLOBAL* Color, HGLOBAL* Alpha) {
  // N is absent from this test because it is a number, not a pointer. It is a signed LONG and goes
  // on as given, so negative and too large values reach GetDibFromLib, and the range rule belongs
  // there. On a null pointer the file is not opened and neither output is written.
  if (FileName == nullptr || Color == nullptr || Alpha == nullptr) return 0;
  return GetDibFromLib(FileName, N, *Color, *Alpha);
}

// Block is passed by value, so the caller's own copy of the handle cannot change, while the
// palette comes back through the address in Palette. The wrapper neither locks nor frees Block,
// and it does not test it: a null block goes on to BitmapFromDIB.
HBITMAP BitmapFromDIBExport(HGLOBAL Block, HPALETTE* Palette) {
  // This return comes before any use of Block, so after a refused call the caller still holds the
  // block exactly as it was. The palette address is required even from a caller that has no
  // interest in the palette; such a caller has to pass a variable it then ignores.
  if (Palette == nullptr) return 0;
  return BitmapFromDIB(Block, *Palette);
}

// The only wrapper here without an output pointer: the object itself is the result, and the buffer
// is described by a plain pointer and a count. It exists just to refuse a null buffer before the
// library function sees it.
TDibBaseObj* DibObjectFromBufferExport(const BYTE* Pointer, SIZE_T Length) {
  // The null result equals the guard's failure result for a pointer, so one comparison covers a
  // null buffer and a caught exception. Length is not tested: a non-null pointer with a count of 0
  // goes through to DibObjectFromBuffer. The count has to match the memory behind Pointer, as
  // nothing at this level can check it.
  return Pointer != nullptr ? DibObjectFromBuffer(Pointer, Length) : nullptr;
}

}  // namespace

// clang-format off
#define QXGDI_EXPORTS(EXPORT)                                                                       \
  /* GDI helpers, colours and gradients. */                                                        \
  EXPORT(GetFont, 1, GUARDED(GetFontExport)) EXPORT(CreatePhysFont, 2, GUARDED(CreatePhysFont))    \
  EXPORT(LoadBitmap256, 3, GUARDED(LoadBitmap256Export)) EXPORT(FillBox, 4, GUARDED(FillBox))      \
  EXPORT(Line, 5, GUARDED(Line)) EXPORT(DisplayRect, 6, GUARDED(DisplayRect))                      \
  EXPORT(AdvInstance, 8, GUARDED(AdvInstance)) EXPORT(AdvGetDC, 9, GUARDED(AdvGetDC))              \
  EXPORT(DrawDipRectColor, 11, GUARDED(DrawDipRectColor))                                          \
  EXPORT(TextShadow, 12, GUARDED(TextShadow)) EXPORT(DrawTextShadow, 13, GUARDED(DrawTextShadow))  \
  EXPORT(PutBitmap, 14, GUARDED(PutBitmap))                                                        \
  EXPORT(PutStretchBitmap, 15, GUARDED(PutStretchBitmap))                                          \
  EXPORT(ReadBitmap, 17, GUARDED(ReadBitmapExport))                                                \
  EXPORT(SelectColorDialog, 18, GUARDED(SelectColorDialog))                                        \
  EXPORT(RGBtoHLS, 19, GUARDED(RGBtoHLSExport))                                                    \
  EXPORT(HLStoRGB, 20, GUARDED(HLStoRGB)) EXPORT(VColorGradient, 21, GUARDED(VColorGradient))      \
  EXPORT(HColorGradient, 22, GUARDED(HColorGradient))                                              \
  EXPORT(VerticalGradient, 23, GUARDED(VerticalGradient))                                          \
  EXPORT(HorizontalGradient, 24, GUARDED(HorizontalGradient))                                      \
  EXPORT(HorizontalMultiGradient, 25, GUARDED(HorizontalMultiGradient))                            \
  EXPORT(VerticalMultiGradient, 26, GUARDED(VerticalMultiGradient))                                \
  EXPORT(HorizontalMultiGradientPos, 27, GUARDED(HorizontalMultiGradientPos))                      \
  EXPORT(VerticalMultiGradientPos, 28, GUARDED(VerticalMultiGradientPos))                          \
  EXPORT(ChangeColorLight, 29, GUARDED(ChangeColorLight))                                          \
  /* DIB objects. */                                                                               \
  EXPORT(CreateDibObject, 30, GUARDED(CreateDibObject))                                            \
  EXPORT(FreeDibObject, 31, GUARDED(FreeDibObject))                                                \
  EXPORT(dibGetHandle, 32, GUARDED(dibGetHandle)) EXPORT(dibSetHandle, 33, GUARDED(dibSetHandle))  \
  EXPORT(dibGetAlphaHandle, 34, GUARDED(dibGetAlphaHandle))                                        \
  EXPORT(dibSetAlphaHandle, 35, GUARDED(dibSetAlphaHandle))                                        \
  EXPORT(dibGetLock, 36, GUARDED(dibGetLock)) EXPORT(dibSetLock, 37, GUARDED(dibSetLock))          \
  EXPORT(dibGetWidth, 38, GUARDED(dibGetWidth)) EXPORT(dibGetHeight, 39, GUARDED(dibGetHeight))    \
  EXPORT(dibGetAlignWidth, 40, GUARDED(dibGetAlignWidth))                                          \
  EXPORT(dibGetBits, 41, GUARDED(dibGetBits))                                                      \
  EXPORT(dibSetAttributes, 42, GUARDED(dibSetAttributes))                                          \
  EXPORT(dibLoadFromFile, 43, GUARDED(dibLoadFromFile))                                            \
  EXPORT(dibSaveToFile, 44, GUARDED(dibSaveToFile))                                                \
  EXPORT(dibSaveToDexFile, 45, GUARDED(dibSaveToDexFile))                                          \
  EXPORT(dibCreateAlphaChannel, 72, GUARDED(dibCreateAlphaChannel))                                \
  EXPORT(dibLoadAlphaFromFile, 73, GUARDED(dibLoadAlphaFromFile))                                  \
  EXPORT(dibConvertAlphaGrayscale, 74, GUARDED(dibConvertAlphaGrayscale))                          \
  EXPORT(dibAttachBitmap, 101, GUARDED(dibAttachBitmap))                                           \
  EXPORT(SamePalette, 124, GUARDED(SamePalette)) EXPORT(NearestColor, 125, GUARDED(NearestColor))  \
  EXPORT(ChangeDibPaletteTo, 128, GUARDED(ChangeDibPaletteTo))                                     \
  EXPORT(dibGetAlphaDib, 178, GUARDED(dibGetAlphaDib))                                             \
  EXPORT(dibGetTransColor, 179, GUARDED(dibGetTransColor))                                         \
  EXPORT(dibGetDibPtr, 180, GUARDED(dibGetDibPtr))                                                 \
  EXPORT(dibGetDibData, 181, GUARDED(dibGetDibData))                                               \
  EXPORT(dibGetDibPal, 182, GUARDED(dibGetDibPal))                                                 \
  EXPORT(dibGetDibSize, 183, GUARDED(dibGetDibSize))                                               \
  EXPORT(CreateDibFrom, 189, GUARDED(CreateDibFrom))                                               \
  EXPORT(dibSetTransColor, 196, GUARDED(dibSetTransColor))                                         \
  EXPORT(dibSetDibPal, 197, GUARDED(dibSetDibPal)) EXPORT(dibCopyTo, 198, GUARDED(dibCopyTo))      \
  /* Pixels and shapes. */                                                                         \
  EXPORT(dibGetPixel, 46, GUARDED(dibGetPixel)) EXPORT(dibGetPixelEx, 47, GUARDED(dibGetPixelEx))  \
  EXPORT(dibPutPixel, 48, GUARDED(dibPutPixel))                                                    \
  EXPORT(dibPutShadPixel, 49, GUARDED(dibPutShadPixel)) EXPORT(dibBar, 50, GUARDED(dibBar))        \
  EXPORT(dibBarShadow, 51, GUARDED(dibBarShadow)) EXPORT(dibLine, 62, GUARDED(dibLine))            \
  EXPORT(dibLineEx, 63, GUARDED(dibLineEx)) EXPORT(dibRectangle, 64, GUARDED(dibRectangle))        \
  EXPORT(dibCircle, 65, GUARDED(dibCircle)) EXPORT(dibSlice, 66, GUARDED(dibSlice))                \
  EXPORT(dibEllipse, 67, GUARDED(dibEllipse)) EXPORT(dibFillEllipse, 68, GUARDED(dibFillEllipse))  \
  EXPORT(dibPolygon, 69, GUARDED(dibPolygon)) EXPORT(dibPetal, 70, GUARDED(dibPetal))              \
  EXPORT(dibFloodFill, 71, GUARDED(dibFloodFill))                                                  \
  EXPORT(dibPutMergePixel, 75, GUARDED(dibPutMergePixel))                                          \
  EXPORT(dibBarMerge, 76, GUARDED(dibBarMerge)) EXPORT(dibLineMerge, 80, GUARDED(dibLineMerge))    \
  EXPORT(dibRectangleMerge, 81, GUARDED(dibRectangleMerge))                                        \
  EXPORT(dibCircleMerge, 82, GUARDED(dibCircleMerge))                                              \
  EXPORT(dibSliceMerge, 83, GUARDED(dibSliceMerge))                                                \
  EXPORT(dibEllipseMerge, 84, GUARDED(dibEllipseMerge))                                            \
  EXPORT(dibFillEllipseMerge, 85, GUARDED(dibFillEllipseMerge))                                    \
  EXPORT(dibPolygonMerge, 86, GUARDED(dibPolygonMerge))                                            \
  EXPORT(dibPetalMerge, 87, GUARDED(dibPetalMerge)) EXPORT(GetLine, 126, GUARDED(GetLine))         \
  EXPORT(GetSinLine, 127, GUARDED(GetSinLine))                                                     \
  /* Drawing and scaling. */                                                                       \
  EXPORT(dibDraw, 52, GUARDED(dibDraw)) EXPORT(dibDrawPart, 53, GUARDED(dibDrawPart))              \
  EXPORT(dibDrawTransparent, 88, GUARDED(dibDrawTransparent))                                      \
  EXPORT(dibDrawShadow, 89, GUARDED(dibDrawShadow))                                                \
  EXPORT(dibDrawPeace, 90, GUARDED(dibDrawPeace))                                                  \
  EXPORT(dibDrawPeaceShadow, 91, GUARDED(dibDrawPeaceShadow))                                      \
  EXPORT(dibDrawArea, 92, GUARDED(dibDrawArea)) EXPORT(dibDrawMerge, 93, GUARDED(dibDrawMerge))    \
  EXPORT(dibDrawMergeOpaque, 94, GUARDED(dibDrawMergeOpaque))                                      \
  EXPORT(dibDrawNormalOnLineY, 95, GUARDED(dibDrawNormalOnLineY))                                  \
  EXPORT(dibDrawOnLineY, 96, GUARDED(dibDrawOnLineY))                                              \
  EXPORT(dibDrawMergeOnLineY, 97, GUARDED(dibDrawMergeOnLineY))                                    \
  EXPORT(dibDrawOnLineX, 98, GUARDED(dibDrawOnLineX))                                              \
  EXPORT(dibDrawNormalOnLineX, 99, GUARDED(dibDrawNormalOnLineX))                                  \
  EXPORT(dibDrawMergeOnLineX, 100, GUARDED(dibDrawMergeOnLineX))                                   \
  EXPORT(DrawAlphaDibOnDC, 132, GUARDED(DrawAlphaDibOnDC))                                         \
  EXPORT(StretchAlphaDibOnDC, 133, GUARDED(StretchAlphaDibOnDC))                                   \
  EXPORT(dibDrawPartAlpha, 190, GUARDED(dibDrawPartAlpha))                                         \
  EXPORT(dibDrawMergeDC, 193, GUARDED(dibDrawMergeDC))                                             \
  EXPORT(dibDrawMergePartAlpha, 194, GUARDED(dibDrawMergePartAlpha))                               \
  EXPORT(PrintAlphaDibOnDC, 195, GUARDED(PrintAlphaDibOnDC))                                       \
  EXPORT(dibScale, 54, GUARDED(dibScale)) EXPORT(dibScaleShadow, 55, GUARDED(dibScaleShadow))      \
  EXPORT(dibRotate, 56, GUARDED(dibRotate)) EXPORT(dibScaleRotate, 57, GUARDED(dibScaleRotate))    \
  EXPORT(dibRunScaleY, 58, GUARDED(dibRunScaleY)) EXPORT(dibRunScaleX, 59, GUARDED(dibRunScaleX))  \
  EXPORT(dibFlipHorizontal, 60, GUARDED(dibFlipHorizontal))                                        \
  EXPORT(dibFlipVertical, 61, GUARDED(dibFlipVertical))                                            \
  EXPORT(dibScaleEx, 77, GUARDED(dibScaleEx)) EXPORT(dibRotateEx, 78, GUARDED(dibRotateEx))        \
  EXPORT(dibScaleRotateEx, 79, GUARDED(dibScaleRotateEx))                                          \
  EXPORT(dibGetScaleDib, 191, GUARDED(dibGetScaleDib))                                             \
  /* DEX images, picture libraries, packed DIBs and BMP files. */                                  \
  EXPORT(DibObjectFromDex, 129, GUARDED(DibObjectFromDex))                                         \
  EXPORT(SaveDibExToStream, 171, GUARDED(SaveDibExToStream))                                       \
  EXPORT(SaveDibExFile, 172, GUARDED(SaveDibExFile))                                               \
  EXPORT(LoadDibExFromStream, 173, GUARDED(LoadDibExFromStreamExport))                             \
  EXPORT(LoadDibExFile, 174, GUARDED(LoadDibExFileExport))                                         \
  EXPORT(GetDEXSize, 175, GUARDED(GetDEXSize))                                                     \
  EXPORT(SaveDibExToBuffer, 176, GUARDED(SaveDibExToBuffer))                                       \
  EXPORT(LoadDibExFromBuffer, 177, GUARDED(LoadDibExFromBufferExport))                             \
  EXPORT(DibObjectFromBuffer, 188, GUARDED(DibObjectFromBufferExport))                             \
  EXPORT(LoadDexFromResource, 192, GUARDED(LoadDexFromResource))                                   \
  EXPORT(DibObjectFromLib, 130, GUARDED(DibObjectFromLib))                                         \
  EXPORT(ValidDibLib, 152, GUARDED(ValidDibLib)) EXPORT(LibDibCount, 153, GUARDED(LibDibCount))    \
  EXPORT(CreateArrayDibFile, 154, GUARDED(CreateArrayDibFile))                                     \
  EXPORT(AddDibFile, 155, GUARDED(AddDibFile)) EXPORT(AddDEXFile, 156, GUARDED(AddDEXFile))        \
  EXPORT(GetDibBitmap, 157, GUARDED(GetDibBitmap))                                                 \
  EXPORT(GetDibFromLib, 158, GUARDED(GetDibFromLibExport))                                         \
  EXPORT(GetDibToStream, 159, GUARDED(GetDibToStream))                                             \
  EXPORT(GetDibToBitmap, 160, GUARDED(GetDibToBitmap))                                             \
  EXPORT(CreateDibFromFile, 131, GUARDED(CreateDibFromFile)) EXPORT(PutDIB, 145, GUARDED(PutDIB))  \
  EXPORT(PutDIBStr, 146, GUARDED(PutDIBStr)) EXPORT(PutDIBit, 147, GUARDED(PutDIBit))              \
  EXPORT(PutDIBitStr, 148, GUARDED(PutDIBitStr)) EXPORT(AdvPutDIBStr, 149, GUARDED(AdvPutDIBStr))  \
  EXPORT(AdvPutDIBit, 150, GUARDED(AdvPutDIBit))                                                   \
  EXPORT(StretchDIBToRect, 151, GUARDED(StretchDIBToRect))                                         \
  EXPORT(GetDIBObj, 161, GUARDED(GetDIBObj)) EXPORT(LoadResDIB, 162, GUARDED(LoadResDIB))          \
  EXPORT(LoadDIBFile, 163, GUARDED(LoadDIBFile))                                                   \
  EXPORT(GetDibPattern, 164, GUARDED(GetDibPattern))                                               \
  EXPORT(CreateDIBFile, 165, GUARDED(CreateDIBFile))                                               \
  EXPORT(BitmapFromDIB, 166, GUARDED(BitmapFromDIBExport))                                         \
  EXPORT(BitmapFileValid, 167, GUARDED(BitmapFileValid))                                           \
  EXPORT(SaveDibToBitmap, 168, GUARDED(SaveDibToBitmap))                                           \
  EXPORT(BitmapToDIB, 169, GUARDED(BitmapToDIB))                                                   \
  EXPORT(SaveBitmapToFile, 170, GUARDED(SaveBitmapToFile))                                         \
  /* Bitmap fonts (see above). */                                                                  \
  EXPORT(dfCreateDibFont, 102, GUARDED(dfCreateDibFont))                                           \
  EXPORT(dfFreeDibFont, 103, GUARDED(dfFreeDibFont))                                               \
  EXPORT(dfLoadFromFile, 104, GUARDED(dfLoadFromFile))                                             \
  EXPORT(dfLoadFromStream, 105, GUARDED(dfLoadFromStream))                                         \
  EXPORT(dfLoadPaletteFormat, 106, GUARDED(dfLoadPaletteFormat))                                   \
  EXPORT(dfSavePaletteFormat, 107, GUARDED(dfSavePaletteFormat))                                   \
  EXPORT(dfCreateFontExFrom, 108, GUARDED(dfCreateFontExFrom))                                     \
  EXPORT(dfSetColor, 109, GUARDED(dfSetColor))                                                     \
  EXPORT(dfUpdateColors, 110, GUARDED(dfUpdateColors))                                             \
  EXPORT(dfTextWidth, 111, GUARDED(dfTextWidth)) EXPORT(dfWriteText8, 112, GUARDED(dfWriteText8))  \
  EXPORT(dfWriteText24, 113, GUARDED(dfWriteText24))                                               \
  EXPORT(dfWriteTextShadow8, 114, GUARDED(dfWriteTextShadow8))                                     \
  EXPORT(dfWriteTextShadow24, 115, GUARDED(dfWriteTextShadow24))                                   \
  EXPORT(dfWriteTextMerge, 116, GUARDED(dfWriteTextMerge))                                         \
  EXPORT(dfWriteTextMergeAligned, 117, GUARDED(dfWriteTextMergeAligned))                           \
  EXPORT(dfDrawText8, 118, GUARDED(dfDrawText8)) EXPORT(dfDrawText24, 119, GUARDED(dfDrawText24))  \
  EXPORT(dfDrawTextMerge, 120, GUARDED(dfDrawTextMerge))                                           \
  EXPORT(dfCalcText, 121, GUARDED(dfCalcText)) EXPORT(dfWrapLine, 122, GUARDED(dfWrapLine))        \
  EXPORT(dfSaveToFile, 123, GUARDED(dfSaveToFile))                                                 \
  EXPORT(dfWriteTextEx, 184, GUARDED(dfWriteTextEx))                                               \
  EXPORT(dfDrawTextEx, 185, GUARDED(dfDrawTextEx)) EXPORT(dfSetAttr, 186, GUARDED(dfSetAttr))      \
  EXPORT(dfGetAttr, 187, GUARDED(dfGetAttr))                                                       \
  /* Gradient backgrounds. */                                                                      \
  EXPORT(RectangleGround, 134, GUARDED(RectangleGround))                                           \
  EXPORT(HorizonGround, 135, GUARDED(HorizonGround))                                               \
  EXPORT(HorzCenterGround, 136, GUARDED(HorzCenterGround))                                         \
  EXPORT(VerticalGround, 137, GUARDED(VerticalGround))                                             \
  EXPORT(VertCenterGround, 138, GUARDED(VertCenterGround))                                         \
  EXPORT(CircleGround, 139, GUARDED(CircleGround))                                                 \
  EXPORT(HorzSineGround, 140, GUARDED(HorzSineGround))                                             \
  EXPORT(VertSineGround, 141, GUARDED(VertSineGround))                                             \
  EXPORT(BorderGround, 142, GUARDED(BorderGround)) EXPORT(BandsGround, 143, GUARDED(BandsGround))  \
  EXPORT(PolygonGround, 144, GUARDED(PolygonGround))                                               \
  /* Radio-button images. */                                                                       \
  EXPORT(zkgdiLoadRadioButtonImage, 199, GUARDED(zkgdiLoadRadioButtonImage))                       \
  EXPORT(zkgdiFreeRadioButtonImage, 200, GUARDED(zkgdiFreeRadioButtonImage))                       \
  EXPORT(zkgdiDrawRadioButton, 201, GUARDED(zkgdiDrawRadioButton))
// clang-format on

MODULE_EXPORTS(QXGDI_EXPORTS);
