// TDexPicture: a graphic control showing the first image of a DEX image
// strip, and the drawing helpers of whole DEX pictures.
#pragma once

#include "controls/dex/DexBitmap.h"
#include "controls/dex/DexImageStrip.h"
#include "platform/vcl/controls/base/GraphicControl.h"

class TDexPicture final : public TGraphicControl {
 public:
  explicit TDexPicture(TComponent* Owner);
  ~TDexPicture() override;

  bool Center() const { return center_; }
  void SetCenter(bool Value);
  // Not owned; cleared when the strip is freed.
  TDEXImage* Picture() const { return picture_; }
  void SetPicture(TDEXImage* Value);

 protected:
  void Paint() override;
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  bool center_ = false;
  TDEXImage* picture_ = nullptr;
};

// The whole picture at (X, Y), composited with its alpha when it has one;
// nothing when the bitmap is empty.
void DrawDexBitmap(const TDEXBitmap& Bitmap, TCanvas& Canvas, int X, int Y);
// The same blended by Percent.
void DrawDexBitmapMerged(const TDEXBitmap& Bitmap, TCanvas& Canvas, int X, int Y, int Percent);
