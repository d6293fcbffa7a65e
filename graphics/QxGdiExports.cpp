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

#include "BmpFile.h"
#include "ColorGradients.h"
#include "ColorModel.h"
#include "DeviceBitmaps.h"
#include "DexImage.h"
#include "DibBackgrounds.h"
#include "DibDeviceDrawing.h"
#include "DibFontExports.h"
#include "DibObjectExports.h"
#include "DibScaling.h"
#include "GdiHelpers.h"
#include "ModuleExports.h"
#include "OffsetTables.h"
#include "PackedDib.h"
#include "PackedDibDrawing.h"
#include "PictureLibrary.h"
#include "RadioButtonImages.h"
#include "ResourcePictures.h"

namespace {

template <auto Function>
struct TGuard;

template <typename Result, typename... Args, Result (*Function)(Args...)>
struct TGuard<Function> {
  static Result Call(Args... args) noexcept {
    try {
      return Function(args...);
    } catch (...) {
      if constexpr (!std::is_void_v<Result>) return Result{};
    }
  }
};

void GetFontExport(HDC Hdc, LOGFONTA* LogFont, const char* FaceName, LONG PointSize, LONG Bold,
                   BYTE Italic, BYTE Underline) {
  if (LogFont != nullptr) GetFont(Hdc, *LogFont, FaceName, PointSize, Bold, Italic, Underline);
}

HBITMAP LoadBitmap256Export(HMODULE Module, const char* Name, HPALETTE* Palette) {
  if (Palette == nullptr) return 0;
  return LoadBitmap256(Module, Name, *Palette);
}

HBITMAP ReadBitmapExport(const char* FileName, HPALETTE* Palette) {
  if (Palette == nullptr || FileName == nullptr) return 0;
  return ReadBitmap(FileName, *Palette);
}

void RGBtoHLSExport(COLORREF Color, INT* H, INT* L, INT* S) {
  if (H != nullptr && L != nullptr && S != nullptr) RGBtoHLS(Color, *H, *L, *S);
}

DWORD LoadDibExFromStreamExport(TStream* Stream, HGLOBAL* Color, HGLOBAL* Alpha) {
  if (Stream == nullptr || Color == nullptr || Alpha == nullptr) return 0;
  return LoadDibExFromStream(Stream, *Color, *Alpha);
}

DWORD LoadDibExFileExport(const char* FileName, HGLOBAL* Color, HGLOBAL* Alpha) {
  if (FileName == nullptr || Color == nullptr || Alpha == nullptr) return 0;
  return LoadDibExFile(FileName, *Color, *Alpha);
}

DWORD LoadDibExFromBufferExport(const BYTE** Pointer, SIZE_T* Length, HGLOBAL* Color,
                                HGLOBAL* Alpha) {
  if (Pointer == nullptr || *Pointer == nullptr || Length == nullptr || Color == nullptr ||
      Alpha == nullptr)
    return 0;
  return LoadDibExFromBuffer(*Pointer, *Length, *Color, *Alpha);
}

DWORD GetDibFromLibExport(const char* FileName, LONG N, HGLOBAL* Color, HGLOBAL* Alpha) {
  if (FileName == nullptr || Color == nullptr || Alpha == nullptr) return 0;
  return GetDibFromLib(FileName, N, *Color, *Alpha);
}

HBITMAP BitmapFromDIBExport(HGLOBAL Block, HPALETTE* Palette) {
  if (Palette == nullptr) return 0;
  return BitmapFromDIB(Block, *Palette);
}

TDibBaseObj* DibObjectFromBufferExport(const BYTE* Pointer, SIZE_T Length) {
  return Pointer != nullptr ? DibObjectFromBuffer(Pointer, Length) : nullptr;
}

}  // namespace

#define QXGDI_EXPORT(name, ordinal) \
  ModuleExport { #name, ordinal, reinterpret_cast<FARPROC>(&TGuard<&name>::Call) }
#define QXGDI_EXPORT_AS(name, ordinal, function) \
  ModuleExport { #name, ordinal, reinterpret_cast<FARPROC>(&TGuard<&function>::Call) }

MODULE_EXPORT_TABLE(
    // GDI helpers, colours and gradients.
    QXGDI_EXPORT_AS(GetFont, 1, GetFontExport), QXGDI_EXPORT(CreatePhysFont, 2),
    QXGDI_EXPORT_AS(LoadBitmap256, 3, LoadBitmap256Export), QXGDI_EXPORT(FillBox, 4),
    QXGDI_EXPORT(Line, 5), QXGDI_EXPORT(DisplayRect, 6), QXGDI_EXPORT(AdvInstance, 8),
    QXGDI_EXPORT(AdvGetDC, 9), QXGDI_EXPORT(DrawDipRectColor, 11), QXGDI_EXPORT(TextShadow, 12),
    QXGDI_EXPORT(DrawTextShadow, 13), QXGDI_EXPORT(PutBitmap, 14),
    QXGDI_EXPORT(PutStretchBitmap, 15), QXGDI_EXPORT_AS(ReadBitmap, 17, ReadBitmapExport),
    QXGDI_EXPORT_AS(RGBtoHLS, 19, RGBtoHLSExport), QXGDI_EXPORT(HLStoRGB, 20),
    QXGDI_EXPORT(VColorGradient, 21), QXGDI_EXPORT(HColorGradient, 22),
    QXGDI_EXPORT(VerticalGradient, 23), QXGDI_EXPORT(HorizontalGradient, 24),
    QXGDI_EXPORT(HorizontalMultiGradient, 25),
    QXGDI_EXPORT(VerticalMultiGradient, 26), QXGDI_EXPORT(HorizontalMultiGradientPos, 27),
    QXGDI_EXPORT(VerticalMultiGradientPos, 28), QXGDI_EXPORT(ChangeColorLight, 29),
    // DIB objects.
    QXGDI_EXPORT(CreateDibObject, 30), QXGDI_EXPORT(FreeDibObject, 31),
    QXGDI_EXPORT(dibGetHandle, 32), QXGDI_EXPORT(dibSetHandle, 33),
    QXGDI_EXPORT(dibGetAlphaHandle, 34), QXGDI_EXPORT(dibSetAlphaHandle, 35),
    QXGDI_EXPORT(dibGetLock, 36), QXGDI_EXPORT(dibSetLock, 37), QXGDI_EXPORT(dibGetWidth, 38),
    QXGDI_EXPORT(dibGetHeight, 39), QXGDI_EXPORT(dibGetAlignWidth, 40),
    QXGDI_EXPORT(dibGetBits, 41), QXGDI_EXPORT(dibSetAttributes, 42),
    QXGDI_EXPORT(dibLoadFromFile, 43), QXGDI_EXPORT(dibSaveToFile, 44),
    QXGDI_EXPORT(dibSaveToDexFile, 45), QXGDI_EXPORT(dibCreateAlphaChannel, 72),
    QXGDI_EXPORT(dibLoadAlphaFromFile, 73), QXGDI_EXPORT(dibConvertAlphaGrayscale, 74),
    QXGDI_EXPORT(dibAttachBitmap, 101), QXGDI_EXPORT(SamePalette, 124),
    QXGDI_EXPORT(NearestColor, 125), QXGDI_EXPORT(ChangeDibPaletteTo, 128),
    QXGDI_EXPORT(dibGetAlphaDib, 178), QXGDI_EXPORT(dibGetTransColor, 179),
    QXGDI_EXPORT(dibGetDibPtr, 180), QXGDI_EXPORT(dibGetDibData, 181),
    QXGDI_EXPORT(dibGetDibPal, 182), QXGDI_EXPORT(dibGetDibSize, 183),
    QXGDI_EXPORT(CreateDibFrom, 189), QXGDI_EXPORT(dibSetTransColor, 196),
    QXGDI_EXPORT(dibSetDibPal, 197), QXGDI_EXPORT(dibCopyTo, 198),
    // Pixels and shapes.
    QXGDI_EXPORT(dibGetPixel, 46), QXGDI_EXPORT(dibGetPixelEx, 47), QXGDI_EXPORT(dibPutPixel, 48),
    QXGDI_EXPORT(dibPutShadPixel, 49), QXGDI_EXPORT(dibBar, 50), QXGDI_EXPORT(dibBarShadow, 51),
    QXGDI_EXPORT(dibLine, 62), QXGDI_EXPORT(dibLineEx, 63), QXGDI_EXPORT(dibRectangle, 64),
    QXGDI_EXPORT(dibCircle, 65), QXGDI_EXPORT(dibSlice, 66), QXGDI_EXPORT(dibEllipse, 67),
    QXGDI_EXPORT(dibFillEllipse, 68), QXGDI_EXPORT(dibPolygon, 69), QXGDI_EXPORT(dibPetal, 70),
    QXGDI_EXPORT(dibFloodFill, 71), QXGDI_EXPORT(dibPutMergePixel, 75),
    QXGDI_EXPORT(dibBarMerge, 76), QXGDI_EXPORT(dibLineMerge, 80),
    QXGDI_EXPORT(dibRectangleMerge, 81), QXGDI_EXPORT(dibCircleMerge, 82),
    QXGDI_EXPORT(dibSliceMerge, 83), QXGDI_EXPORT(dibEllipseMerge, 84),
    QXGDI_EXPORT(dibFillEllipseMerge, 85), QXGDI_EXPORT(dibPolygonMerge, 86),
    QXGDI_EXPORT(dibPetalMerge, 87), QXGDI_EXPORT(GetLine, 126), QXGDI_EXPORT(GetSinLine, 127),
    // Drawing and scaling.
    QXGDI_EXPORT(dibDraw, 52), QXGDI_EXPORT(dibDrawPart, 53), QXGDI_EXPORT(dibDrawTransparent, 88),
    QXGDI_EXPORT(dibDrawShadow, 89), QXGDI_EXPORT(dibDrawPeace, 90),
    QXGDI_EXPORT(dibDrawPeaceShadow, 91), QXGDI_EXPORT(dibDrawArea, 92),
    QXGDI_EXPORT(dibDrawMerge, 93), QXGDI_EXPORT(dibDrawMergeOpaque, 94),
    QXGDI_EXPORT(dibDrawNormalOnLineY, 95), QXGDI_EXPORT(dibDrawOnLineY, 96),
    QXGDI_EXPORT(dibDrawMergeOnLineY, 97), QXGDI_EXPORT(dibDrawOnLineX, 98),
    QXGDI_EXPORT(dibDrawNormalOnLineX, 99), QXGDI_EXPORT(dibDrawMergeOnLineX, 100),
    QXGDI_EXPORT(DrawAlphaDibOnDC, 132), QXGDI_EXPORT(StretchAlphaDibOnDC, 133),
    QXGDI_EXPORT(dibDrawPartAlpha, 190), QXGDI_EXPORT(dibDrawMergeDC, 193),
    QXGDI_EXPORT(dibDrawMergePartAlpha, 194), QXGDI_EXPORT(PrintAlphaDibOnDC, 195),
    QXGDI_EXPORT(dibScale, 54), QXGDI_EXPORT(dibScaleShadow, 55), QXGDI_EXPORT(dibRotate, 56),
    QXGDI_EXPORT(dibScaleRotate, 57), QXGDI_EXPORT(dibRunScaleY, 58),
    QXGDI_EXPORT(dibRunScaleX, 59), QXGDI_EXPORT(dibFlipHorizontal, 60),
    QXGDI_EXPORT(dibFlipVertical, 61), QXGDI_EXPORT(dibScaleEx, 77),
    QXGDI_EXPORT(dibRotateEx, 78), QXGDI_EXPORT(dibScaleRotateEx, 79),
    QXGDI_EXPORT(dibGetScaleDib, 191),
    // DEX images, picture libraries, packed DIBs and BMP files.
    QXGDI_EXPORT(DibObjectFromDex, 129), QXGDI_EXPORT(SaveDibExToStream, 171),
    QXGDI_EXPORT(SaveDibExFile, 172),
    QXGDI_EXPORT_AS(LoadDibExFromStream, 173, LoadDibExFromStreamExport),
    QXGDI_EXPORT_AS(LoadDibExFile, 174, LoadDibExFileExport), QXGDI_EXPORT(GetDEXSize, 175),
    QXGDI_EXPORT(SaveDibExToBuffer, 176),
    QXGDI_EXPORT_AS(LoadDibExFromBuffer, 177, LoadDibExFromBufferExport),
    QXGDI_EXPORT_AS(DibObjectFromBuffer, 188, DibObjectFromBufferExport),
    QXGDI_EXPORT(LoadDexFromResource, 192), QXGDI_EXPORT(DibObjectFromLib, 130),
    QXGDI_EXPORT(ValidDibLib, 152), QXGDI_EXPORT(LibDibCount, 153),
    QXGDI_EXPORT(CreateArrayDibFile, 154), QXGDI_EXPORT(AddDibFile, 155),
    QXGDI_EXPORT(AddDEXFile, 156), QXGDI_EXPORT(GetDibBitmap, 157),
    QXGDI_EXPORT_AS(GetDibFromLib, 158, GetDibFromLibExport), QXGDI_EXPORT(GetDibToStream, 159),
    QXGDI_EXPORT(GetDibToBitmap, 160),
    QXGDI_EXPORT(CreateDibFromFile, 131), QXGDI_EXPORT(PutDIB, 145), QXGDI_EXPORT(PutDIBStr, 146),
    QXGDI_EXPORT(PutDIBit, 147), QXGDI_EXPORT(PutDIBitStr, 148), QXGDI_EXPORT(AdvPutDIBStr, 149),
    QXGDI_EXPORT(AdvPutDIBit, 150), QXGDI_EXPORT(StretchDIBToRect, 151),
    QXGDI_EXPORT(GetDIBObj, 161), QXGDI_EXPORT(LoadResDIB, 162), QXGDI_EXPORT(LoadDIBFile, 163),
    QXGDI_EXPORT(GetDibPattern, 164), QXGDI_EXPORT(CreateDIBFile, 165),
    QXGDI_EXPORT_AS(BitmapFromDIB, 166, BitmapFromDIBExport), QXGDI_EXPORT(BitmapFileValid, 167),
    QXGDI_EXPORT(SaveDibToBitmap, 168), QXGDI_EXPORT(BitmapToDIB, 169),
    QXGDI_EXPORT(SaveBitmapToFile, 170),
    // Bitmap fonts (see above).
    QXGDI_EXPORT(dfCreateDibFont, 102), QXGDI_EXPORT(dfFreeDibFont, 103),
    QXGDI_EXPORT(dfLoadFromFile, 104), QXGDI_EXPORT(dfLoadFromStream, 105),
    QXGDI_EXPORT(dfLoadPaletteFormat, 106), QXGDI_EXPORT(dfSavePaletteFormat, 107),
    QXGDI_EXPORT(dfCreateFontExFrom, 108), QXGDI_EXPORT(dfSetColor, 109),
    QXGDI_EXPORT(dfUpdateColors, 110), QXGDI_EXPORT(dfTextWidth, 111),
    QXGDI_EXPORT(dfWriteText8, 112), QXGDI_EXPORT(dfWriteText24, 113),
    QXGDI_EXPORT(dfWriteTextShadow8, 114), QXGDI_EXPORT(dfWriteTextShadow24, 115),
    QXGDI_EXPORT(dfWriteTextMerge, 116), QXGDI_EXPORT(dfWriteTextMergeAligned, 117),
    QXGDI_EXPORT(dfDrawText8, 118), QXGDI_EXPORT(dfDrawText24, 119),
    QXGDI_EXPORT(dfDrawTextMerge, 120), QXGDI_EXPORT(dfCalcText, 121),
    QXGDI_EXPORT(dfWrapLine, 122), QXGDI_EXPORT(dfSaveToFile, 123),
    QXGDI_EXPORT(dfWriteTextEx, 184), QXGDI_EXPORT(dfDrawTextEx, 185),
    QXGDI_EXPORT(dfSetAttr, 186), QXGDI_EXPORT(dfGetAttr, 187),
    // Gradient backgrounds.
    QXGDI_EXPORT(RectangleGround, 134), QXGDI_EXPORT(HorizonGround, 135),
    QXGDI_EXPORT(HorzCenterGround, 136), QXGDI_EXPORT(VerticalGround, 137),
    QXGDI_EXPORT(VertCenterGround, 138), QXGDI_EXPORT(CircleGround, 139),
    QXGDI_EXPORT(HorzSineGround, 140), QXGDI_EXPORT(VertSineGround, 141),
    QXGDI_EXPORT(BorderGround, 142), QXGDI_EXPORT(BandsGround, 143),
    QXGDI_EXPORT(PolygonGround, 144),
    // Radio-button images.
    QXGDI_EXPORT(zkgdiLoadRadioButtonImage, 199), QXGDI_EXPORT(zkgdiFreeRadioButtonImage, 200),
    QXGDI_EXPORT(zkgdiDrawRadioButton, 201));
