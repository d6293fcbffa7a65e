// The splitter: a bar aligned beside another aligned control that resizes
// that control when dragged, never below MinSize.
#pragma once

#include <functional>

#include "platform/vcl/controls/base/GraphicControl.h"

// Asked for each new size during a drag; clearing accept keeps the old one.
using TCanResizeEvent = std::function<void(TPersistent* sender, int& newSize, bool& accept)>;

class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* owner);
  bool Beveled() const { return beveled_; }
  void SetBeveled(bool beveled);
  int MinSize() const { return minSize_; }
  void SetMinSize(int minSize) { minSize_ = minSize > 0 ? minSize : 1; }
  // The control the bar resizes: the visible sibling of the same alignment
  // whose edge touches the bar; nil when none.
  TControl* ResizedControl() const;

  TCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;
  TNotifyEvent OnPaint;

 protected:
  // DrawBar in Color and the 3-D colours.
  void Paint() override;
  // The bar in back; when Beveled, grown by 2 along the bar and shrunk by 1
  // across it, a high frame one pixel down and right and a shad frame one
  // pixel up and left; then OnPaint.
  void DrawBar(TColor back, TColor high, TColor shad);
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  bool Horizontal() const { return Align() == alTop || Align() == alBottom; }
  // The mouse's distance along the drag axis, in the parent's coordinates.
  int AxisPosition(int x, int y) const;

  bool beveled_ = false;
  int minSize_ = 30;
  TControl* dragged_ = nullptr;
  int dragStart_ = 0;
  int startSize_ = 0;
};
