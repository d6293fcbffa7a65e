// TDEXImage: a component holding one DEX picture cut into Count images of
// equal width side by side (the image strips of buttons and menus).
#pragma once

#include <memory>

#include "controls/dex/DexBitmap.h"
#include "platform/vcl/components/Component.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

class TDEXImage final : public TComponent {
 public:
  explicit TDEXImage(TComponent* Owner);
  ~TDEXImage() override;

  // Picture width div Count (0 without a picture), and picture height.
  int Width() const;
  int Height() const;
  int Count() const { return count_; }
  // Values below 1 are stored as 1.
  void SetCount(int Value);
  TDEXBitmap* DEXBitmap() const { return bitmap_.get(); }
  // Assigns a copy.
  void SetDEXBitmap(const TDEXBitmap* Value);

  // Image Index composited with its alpha at (X, Y); nothing for an index
  // outside 0 .. Count - 1 or without a picture.
  void Draw(TCanvas& Canvas, int X, int Y, int Index) const;
  // The same blended by Percent.
  void DrawMerge(TCanvas& Canvas, int X, int Y, int Percent, int Index) const;

  TNotifyEvent OnChanged;

 protected:
  virtual void Changed();

 private:
  bool HasImage(int Index) const;

  std::unique_ptr<TDEXBitmap> bitmap_;
  int count_ = 1;
};
