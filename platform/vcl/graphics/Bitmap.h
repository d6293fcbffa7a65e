// TBitmap: a device-independent bitmap of 1, 24 or 32 bits a pixel (bitmap
// files of 4, 8, 16 and 32 bits load as they are) with a canvas on a memory
// device context, read from and written to bitmap files.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/graphics/Graphic.h"
#include "platform/vcl/graphics/Graphics.h"

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
// tmAuto takes the bottom-left pixel as the transparent colour.
enum TTransparentMode { tmAuto, tmFixed };

class TBitmapCanvas;

class TBitmap final : public TGraphic {
 public:
  TBitmap();
  ~TBitmap() override;

  bool Empty() const override { return handle_ == 0; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The pixels that stay in the new size keep their place; new ones are white.
  void SetWidth(int width) override { SetSize(width, height_); }
  void SetHeight(int height) override { SetSize(width_, height); }
  void SetSize(int width, int height);
  // New bitmaps take pf24bit; changing it converts the pixels (to black and
  // white for pf1bit: the colours other than white turn black). pf1bit,
  // pf24bit and pf32bit only.
  TPixelFormat PixelFormat() const;
  void SetPixelFormat(TPixelFormat format);
  bool Monochrome() const { return bitCount_ == 1; }

  // Drawing on the bitmap; each drawing call raises OnChange.
  TCanvas* Canvas();
  // The first byte of a row (0 on top) of a non-empty bitmap; for pf32bit
  // each pixel is blue, green, red and a fourth byte. Raises for a row
  // outside the bitmap.
  BYTE* ScanLine(int row);
  // The bitmap handle, owned by this bitmap; 0 while it is empty.
  HBITMAP Handle() const { return handle_; }

  TColor TransparentColor();
  // Switches to tmFixed.
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);

  // A bitmap file: the 14-byte file header ("BM"), a 40-byte (or larger)
  // info header, the colour table and the rows. Uncompressed files only;
  // anything else raises EInvalidGraphic "Bitmap image is not valid", a
  // short stream EReadError, and the bitmap stays as it was.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TBitmap>(); }
  // Takes a copy of another bitmap's pixels (nil empties this one).
  void Assign(const TPersistent* source) override;

 protected:
  void Draw(TCanvas& canvas, const RECT& rect) override;

 private:
  friend class TBitmapCanvas;
  // Makes the bitmap anew; the old pixels are copied into it.
  void NewImage(int width, int height, int bitCount);
  // Replaces the bitmap (0 for none) and frees the canvas's context.
  void SetImage(HBITMAP handle, int width, int height, int bitCount, std::vector<RGBQUAD> colors);
  HDC ContextNeeded();
  void FreeContext();
  BITMAPINFOHEADER InfoHeader() const;

  std::unique_ptr<TBitmapCanvas> canvas_;
  HBITMAP handle_ = 0;
  HDC dc_ = 0;
  HGDIOBJ oldBitmap_ = 0;
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 24;
  std::vector<RGBQUAD> colors_;
  TColor transparentColor_ = clDefault;
  TTransparentMode transparentMode_ = tmAuto;
};

// Stretches source (its area sourceWidth x sourceHeight at 0, 0) onto dest,
// leaving dest where the mask (a monochrome bitmap's context, same size as
// the source) holds 1.
void StretchMasked(HDC dest, const RECT& rect, HDC source, HDC mask, int sourceWidth, int sourceHeight);
// A monochrome bitmap of the source with 1 where it holds color.
HBITMAP MaskOf(HDC source, int width, int height, COLORREF color);
