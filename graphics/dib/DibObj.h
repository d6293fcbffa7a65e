// The DIB object: an 8-bit palettised or 24-bit device-independent bitmap held
// as one packed DIB in one locked global memory block, with an optional 8-bit
// alpha plane of the same size. Every picture of the system is one of these.
//
// Pixel (x, y), x from the left and y from the top, lies at
//   DibData + (Height - 1 - y) * AlignWidth + x * BytesPerPixel
// because the rows are stored bottom-up.
#pragma once

#include <cstdint>

#include "foundation/lists/LinkList.h"
#include "platform/base/WinTypes.h"

class TDibBaseObj;
class TDib8Bits;
class TDib24Bits;

// A routine bound to an object, called by the line and shape routines for
// every point (PlotPixel) or square (PlotBar) they draw. Normally the object's
// own PutPixel and Bar; the merging shapes switch them to blending routines.
struct TPlotPixelProc {
  using Routine = void (TDibBaseObj::*)(LONG X, LONG Y, COLORREF Color);
  TDibBaseObj* Object = nullptr;
  Routine Code = nullptr;
  void operator()(LONG X, LONG Y, COLORREF Color) const { (Object->*Code)(X, Y, Color); }
};

struct TPlotBarProc {
  using Routine = void (TDibBaseObj::*)(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color);
  TDibBaseObj* Object = nullptr;
  Routine Code = nullptr;
  void operator()(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) const {
    (Object->*Code)(X1, Y1, X2, Y2, Color);
  }
};

// Offset tables of the warped drawings: 1025 signed 16-bit entries (two such
// halves for the scaling warps).
constexpr int kOffsetTableSize = 1025;

class TDibBaseObj : public TItemNode {
 public:
  TDibBaseObj();
  ~TDibBaseObj() override;

  // The block holding the packed DIB; 0 = no image, 1 = pixels borrowed from
  // a DIB section.
  HGLOBAL Handle = 0;
  LONG Width = 0;
  LONG Height = 0;
  LONG AlignWidth = 0;
  TPlotPixelProc PlotPixel;
  TPlotBarProc PlotBar;
  BYTE Borrowed = 0;
  BYTE BytesPerPixel = 1;
  // While set, the block belongs to somebody else: it is never freed here.
  BYTE Lock = 0;
  BYTE* DibPtr = nullptr;
  BYTE* DibData = nullptr;
  RGBQUAD* DibPal = nullptr;
  LONG DibSize = 0;
  TDib8Bits* AlphaDib = nullptr;
  BYTE TransColor = 0;

  // Virtual operations in their fixed slot order.
  virtual void SetSize(LONG NewWidth, LONG NewHeight);
  virtual void ScaleColumn(LONG X, LONG Y, LONG Column, WORD Percent, TDibBaseObj* Source);
  virtual void ScaleRow(LONG X, LONG Y, LONG Row, WORD Percent, TDibBaseObj* Source);
  virtual bool LoadFromFile(const char* FileName);
  virtual bool SaveToFile(const char* FileName);
  virtual bool SaveToDexFile(const char* FileName);
  virtual DWORD GetPixel(LONG X, LONG Y);
  virtual COLORREF GetPixelEx(LONG X, LONG Y);
  virtual void PutPixel(LONG X, LONG Y, COLORREF Color);
  virtual void PutShadPixel(LONG X, LONG Y, WORD Percent);
  virtual void Bar(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color);
  virtual void BarShadow(LONG X1, LONG Y1, LONG X2, LONG Y2, WORD Percent);
  virtual void PutMergePixel(LONG X, LONG Y, COLORREF Color, WORD Percent);
  virtual void BarMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent);
  virtual void DrawSkew(LONG X, LONG Y, LONG N, LONG Pivot, double Step, double Shear, TDibBaseObj* Source);
  virtual void ScaleEx(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source, LONG SX, LONG SY,
                       LONG W, LONG H, WORD Percent);
  virtual void RotateEx(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                        WORD Percent);
  virtual void ScaleRotateEx(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source,
                             LONG SX, LONG SY, LONG W, LONG H, WORD Percent);
  virtual void LineMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent);
  virtual void RectangleMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color, WORD Percent);
  virtual void CircleMerge(LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color, WORD Percent);
  virtual void SliceMerge(LONG CX, LONG CY, LONG Radius, COLORREF Color, WORD Percent);
  virtual void EllipseMerge(LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color, WORD Percent);
  virtual void FillEllipseMerge(LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color, WORD Percent);
  virtual void PolygonMerge(LONG CX, LONG CY, BYTE Sides, LONG Radius, LONG StartAngle, COLORREF Color,
                            WORD Percent);
  virtual void PetalMerge(LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color, WORD Percent);
  virtual void DrawTransparent(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY);
  virtual void DrawShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY, WORD Percent);
  virtual void DrawPeace(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                         LONG MirrorY);
  virtual void DrawPeaceShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                               LONG MirrorX, LONG MirrorY, WORD Percent);
  virtual void DrawArea(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                        LONG MirrorY);
  virtual void DrawMerge(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                         LONG MirrorY, WORD Percent);
  virtual void DrawMergeOpaque(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                               LONG MirrorX, LONG MirrorY, WORD Percent);
  virtual void DrawNormalOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                 LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
  virtual void DrawOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                           LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
  virtual void DrawMergeOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent);
  virtual void DrawOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                           LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
  virtual void DrawNormalOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                 LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index);
  virtual void DrawMergeOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                                LONG MirrorX, LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent);
  virtual void Scale(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source);
  virtual void ScaleShadow(WORD X, WORD Y, WORD PercentX, WORD PercentY, WORD ShadowPercent,
                           TDibBaseObj* Source);
  virtual void Rotate(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source);
  virtual void ScaleRotate(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source);

  // The block is the object's from here on in every outcome; a block that is
  // not an uncompressed 8-bit (for TDib8Bits) or 24-bit (for TDib24Bits)
  // packed DIB that fits in its own size leaves the object empty.
  void SetHandle(HGLOBAL Block);
  void SetAttributes(LONG NewWidth, LONG NewHeight);

  void CreateAlphaChannel();
  void LoadAlphaFromFile(const char* FileName);
  HGLOBAL GetAlphaHandle() const;
  void SetAlphaHandle(HGLOBAL Block);
  void ConvertAlphaGrayscale();

  void FlipHorizontal();
  void FlipVertical();

  // Line and shape routines; every point goes through PlotPixel or PlotBar.
  void Line(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color);
  void LineEx(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG PenWidth, COLORREF Color);
  void Rectangle(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG PenWidth, COLORREF Color);
  void Circle(LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color);
  void Slice(LONG CX, LONG CY, LONG Radius, COLORREF Color);
  void Ellipse(LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color);
  void FillEllipse(LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color);
  void Polygon(LONG CX, LONG CY, BYTE Sides, LONG Radius, LONG StartAngle, LONG Width, COLORREF Color);
  void Petal(LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color);
  void FloodFill(LONG X, LONG Y, COLORREF Color);

  // The whole image at X, Y on a device context (composited through the
  // alpha plane when there is one), and a source rectangle stretched to a
  // destination rectangle (the alpha plane is not used).
  void Draw(HDC Hdc, LONG X, LONG Y);
  void DrawPart(HDC Hdc, LONG XDest, LONG YDest, LONG DestWidth, LONG DestHeight, LONG XSrc, LONG YSrc,
                LONG SrcWidth, LONG SrcHeight);

  // Warps between two edges held in a table of 2 x kOffsetTableSize entries:
  // each source column (row) from First on is stretched between them.
  void RunScaleY(LONG X, LONG Y, TDibBaseObj* Source, const SHORT* Table, LONG First, LONG Count);
  void RunScaleX(LONG X, LONG Y, TDibBaseObj* Source, const SHORT* Table, LONG First, LONG Count);

  bool HasImage() const { return DibData != nullptr && Width > 0 && Height > 0; }
  // True while PlotPixel is the object's own PutPixel, so that a shape may
  // fill its spans with Bar.
  bool PlotsOwnPixels() const;
  bool Contains(LONG X, LONG Y) const { return HasImage() && X >= 0 && Y >= 0 && X < Width && Y < Height; }
  // The first byte of pixel (X, Y); the caller has checked Contains.
  BYTE* PixelAddress(LONG X, LONG Y) const {
    return DibData + std::ptrdiff_t(Height - 1 - Y) * AlignWidth + std::ptrdiff_t(X) * BytesPerPixel;
  }
  // The start of row Y counted from the top.
  BYTE* RowAddress(LONG Y) const { return DibData + std::ptrdiff_t(Height - 1 - Y) * AlignWidth; }

 protected:
  // Gives the block back: unlocked unless borrowed, freed unless Lock is set.
  void ReleaseBlock();
  void ForgetImage();
  void FreeAlpha();
  // Keeps a plane of the object's size as its alpha plane; frees any other.
  void AdoptAlpha(TDib8Bits* Alpha);
  void RestorePlotRoutines();
  // True when the object's class holds pixels of this depth.
  bool TakesBitCount(WORD BitCount) const;
};

class TDib8Bits final : public TDibBaseObj {
 public:
  TDib8Bits();

  // Maps a palette index to the index of its shadowed colour. Holders fill
  // it; nothing in the library does.
  BYTE ShadowTable[256] = {};

  DWORD GetPixel(LONG X, LONG Y) override;
  COLORREF GetPixelEx(LONG X, LONG Y) override;
  void PutPixel(LONG X, LONG Y, COLORREF Color) override;
  void PutShadPixel(LONG X, LONG Y, WORD Percent) override;
  void Bar(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) override;
  void BarShadow(LONG X1, LONG Y1, LONG X2, LONG Y2, WORD Percent) override;

  void ScaleColumn(LONG X, LONG Y, LONG Column, WORD Percent, TDibBaseObj* Source) override;
  void ScaleRow(LONG X, LONG Y, LONG Row, WORD Percent, TDibBaseObj* Source) override;
  void DrawSkew(LONG X, LONG Y, LONG N, LONG Pivot, double Step, double Shear, TDibBaseObj* Source) override;
  void DrawTransparent(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY) override;
  void DrawShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY, WORD Percent) override;
  void DrawPeace(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                 LONG MirrorY) override;
  void DrawPeaceShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                       LONG MirrorY, WORD Percent) override;
  void DrawArea(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                LONG MirrorY) override;
  void Scale(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source) override;
  void Rotate(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source) override;
  void ScaleRotate(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source) override;

  // Copies the pixel rows into a target of the same width, height and depth;
  // palette, key and alpha plane stay.
  void CopyTo(TDibBaseObj* Target);
};

class TDib24Bits final : public TDibBaseObj {
 public:
  TDib24Bits();

  WORD MergeAmount = 100;
  // The header DibPtr points at while the object draws into a DIB section.
  BYTE SectionHeader[40] = {};

  DWORD GetPixel(LONG X, LONG Y) override;
  COLORREF GetPixelEx(LONG X, LONG Y) override;
  void PutPixel(LONG X, LONG Y, COLORREF Color) override;
  void PutShadPixel(LONG X, LONG Y, WORD Percent) override;
  void Bar(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) override;
  void BarShadow(LONG X1, LONG Y1, LONG X2, LONG Y2, WORD Percent) override;
  void PutMergePixel(LONG X, LONG Y, COLORREF Color, WORD Percent) override;
  void BarMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent) override;

  void ScaleColumn(LONG X, LONG Y, LONG Column, WORD Percent, TDibBaseObj* Source) override;
  void ScaleRow(LONG X, LONG Y, LONG Row, WORD Percent, TDibBaseObj* Source) override;
  void DrawSkew(LONG X, LONG Y, LONG N, LONG Pivot, double Step, double Shear, TDibBaseObj* Source) override;
  void ScaleEx(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source, LONG SX, LONG SY, LONG W,
               LONG H, WORD Percent) override;
  void RotateEx(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H,
                WORD Percent) override;
  void ScaleRotateEx(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source, LONG SX,
                     LONG SY, LONG W, LONG H, WORD Percent) override;

  void LineMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent) override;
  void RectangleMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color, WORD Percent) override;
  void CircleMerge(LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color, WORD Percent) override;
  void SliceMerge(LONG CX, LONG CY, LONG Radius, COLORREF Color, WORD Percent) override;
  void EllipseMerge(LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color, WORD Percent) override;
  void FillEllipseMerge(LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color, WORD Percent) override;
  void PolygonMerge(LONG CX, LONG CY, BYTE Sides, LONG Radius, LONG StartAngle, COLORREF Color,
                    WORD Percent) override;
  void PetalMerge(LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color, WORD Percent) override;

  // Draws into the pixels of a 24-bit DIB section, which must outlive this
  // use; the block held before is given back. Other bitmaps change nothing.
  void AttachBitmap(HBITMAP Bitmap);

  void DrawTransparent(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY) override;
  void DrawShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG MirrorX, LONG MirrorY, WORD Percent) override;
  void DrawPeace(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                 LONG MirrorY) override;
  void DrawPeaceShadow(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                       LONG MirrorY, WORD Percent) override;
  void DrawArea(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                LONG MirrorY) override;
  void DrawMerge(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                 LONG MirrorY, WORD Percent) override;
  void DrawMergeOpaque(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                       LONG MirrorY, WORD Percent) override;
  void DrawNormalOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                         LONG MirrorY, const SHORT* Table, LONG Index) override;
  void DrawOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                   LONG MirrorY, const SHORT* Table, LONG Index) override;
  void DrawMergeOnLineY(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                        LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent) override;
  void DrawOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                   LONG MirrorY, const SHORT* Table, LONG Index) override;
  void DrawNormalOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                         LONG MirrorY, const SHORT* Table, LONG Index) override;
  void DrawMergeOnLineX(LONG X, LONG Y, TDibBaseObj* Source, LONG SX, LONG SY, LONG W, LONG H, LONG MirrorX,
                        LONG MirrorY, const SHORT* Table, LONG Index, WORD Percent) override;
  void Scale(LONG X, LONG Y, WORD PercentX, WORD PercentY, TDibBaseObj* Source) override;
  void Rotate(LONG X, LONG Y, LONG Angle, TDibBaseObj* Source) override;
  void ScaleRotate(LONG X, LONG Y, WORD PercentX, WORD PercentY, WORD Angle, TDibBaseObj* Source) override;

 private:
  void MergePlotPixel(LONG X, LONG Y, COLORREF Color);
  void MergePlotBar(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color);
  // Draws one shape with the merging routines (PlotBar too when Bars is
  // set), then gives the object its own routines back.
  template <typename Shape>
  void DrawMerging(WORD Percent, bool Bars, Shape&& draw);
};

// Entry i: red (i shr 5) * 36, green ((i shr 2) and 7) * 36, blue (i and 3) * 84.
extern const RGBQUAD* const DefaultPalette;

// A deep copy of block and alpha plane; null for null, empty or attached objects.
TDibBaseObj* CreateDibFrom(TDibBaseObj* Source);
// Palettes of 256 entries agree in blue, green and red (reserved ignored).
bool SamePalette(const RGBQUAD* PaletteA, const RGBQUAD* PaletteB);
BYTE NearestColor(COLORREF Color, const RGBQUAD* Palette);
void ChangeDibPaletteTo(TDibBaseObj* Object, const RGBQUAD* Palette);
