// A container of bands: each visible child control is a band, placed in
// rows of RowSize pixels behind a grabber. The bar paints its background,
// then each band's frame and grabber, which OnBandPaint may leave out.
#pragma once

#include <functional>
#include <memory>

#include "platform/vcl/controls/WinControl.h"
#include "platform/vcl/graphics/Graphic.h"

enum TBandPaintOption { bpoGrabber, bpoFrame };
using TBandPaintOptions = TSet<TBandPaintOption>;
using TBandPaintEvent =
    std::function<void(TPersistent* sender, TControl* control, TCanvas* canvas, RECT& rect, TBandPaintOptions& options)>;

class TCustomControlBar : public TCustomControl {
 public:
  explicit TCustomControlBar(TComponent* owner);

  // The room before each band's control.
  static constexpr int kGrabberWidth = 11;

  int RowSize() const { return rowSize_; }
  void SetRowSize(int size);
  // The bar's height follows its rows.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // Tiled over the background when it holds a graphic.
  TPicture* Picture() const { return picture_.get(); }
  TBandPaintEvent OnBandPaint;

  // The band of a child control: its control, the grabber before it and a
  // two-pixel margin.
  RECT BandRect(const TControl& control) const;

 protected:
  // Each child goes to the row its top lies in, after the bands to its left.
  void AlignControls(TControl* control, RECT& rect) override;
  void Paint() override;
  virtual void PaintBackground(TCanvas& canvas, const RECT& rect);
  // The colours of band frames and grabbers.
  virtual TColor BandHighColor() const { return clBtnHighlight; }
  virtual TColor BandShadColor() const { return clBtnShadow; }
  virtual TColor BandFaceColor() const { return Color(); }

 private:
  void DrawBand(TCanvas& canvas, RECT rect, TBandPaintOptions options);

  int rowSize_ = 26;
  bool autoSize_ = false;
  std::unique_ptr<TPicture> picture_;
};
