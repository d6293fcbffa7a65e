// A container of bands: each visible child control is a band, placed in
// rows of RowSize pixels behind a grabber. The bar paints its background,
// then each band's frame and grabber, which OnBandPaint may leave out. Its
// bevels, when it has them, take a border outside the client area.
#pragma once

#include <functional>
#include <memory>

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/controls/panels/Panel.h"
#include "platform/vcl/graphics/Graphic.h"

enum TBandPaintOption { bpoGrabber, bpoFrame };
using TBandPaintOptions = TSet<TBandPaintOption>;
enum TBevelKind { bkNone, bkTile, bkFlat };
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TSet<TBevelEdge>;
using TBandPaintEvent = std::function<void(TPersistent* sender, TControl* control, TCanvas* canvas,
                                           RECT& rect, TBandPaintOptions& options)>;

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
  // The border's bevels: none with bkNone; otherwise each edge of Edges
  // takes BevelWidth pixels for each of the outer and inner cuts that is
  // not bvNone. bkFlat draws both cuts in the shadow colour.
  TBevelKind BevelKind() const { return bevelKind_; }
  void SetBevelKind(TBevelKind kind);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut cut);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut cut);
  TBevelEdges BevelEdges() const { return bevelEdges_; }
  void SetBevelEdges(TBevelEdges edges);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);

  // The band of a child control: its control, the grabber before it and a
  // two-pixel margin.
  RECT BandRect(const TControl& control) const;

 protected:
  // Each child goes to the row its top lies in, after the bands to its left.
  void AlignControls(TControl* control, RECT& rect) override;
  void Paint() override;
  virtual void PaintBackground(TCanvas& canvas, const RECT& rect);
  void Dispatch(TMessage& message) override;
  // The colours of band frames, grabbers and bevels; the face colour fills
  // the rest of the border.
  virtual TColor BandHighColor() const { return clBtnHighlight; }
  virtual TColor BandShadColor() const { return clBtnShadow; }
  virtual TColor BandFaceColor() const { return Color(); }

 private:
  void DrawBand(TCanvas& canvas, RECT rect, TBandPaintOptions options);
  // The border's width at each edge.
  RECT BevelInsets() const;
  void BevelChanged();
  void PaintBevels();
  // One cut's ring inside window rect, on the edges it has.
  void DrawCut(HDC dc, RECT& rect, TBevelCut cut);

  TBevelKind bevelKind_ = bkNone;
  TBevelCut bevelInner_ = bvRaised;
  TBevelCut bevelOuter_ = bvLowered;
  TBevelEdges bevelEdges_{beLeft, beTop, beRight, beBottom};
  int bevelWidth_ = 1;
  int rowSize_ = 26;
  bool autoSize_ = false;
  std::unique_ptr<TPicture> picture_;
};
