// TCustomScrollControl256: a palette-aware custom control that scrolls its
// client area with two scroll bars of its own (and a corner panel where
// they meet) laid along its right and bottom edges in place of the
// window's system bars. One scroll position per axis, from 0, counted in
// units of a settable number of pixels; a band at the left edge may follow
// the vertical scroll only.
#pragma once

#include <algorithm>
#include <functional>

#include "controls/scheme/Control256.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

// Sender, the scroll code and the LParam of the bar's message.
using TScrollMessageEvent = std::function<void(TPersistent* sender, int scrollCode, int pos)>;

class TCustomScrollControl256 : public TCustomControl256 {
 protected:
  enum class TAxis { Horz, Vert };

 public:
  explicit TCustomScrollControl256(TComponent* owner);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // The sunken frame; both setters remake the window.
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);
  // The thickness of both bars.
  int ScrollSize() const { return scrollSize_; }
  void SetScrollSize(int size);
  bool ScrollbarFlat() const { return scrollbarFlat_; }
  void SetScrollbarFlat(bool flat);
  TScrollButtonPos ScrollButtonStyle() const { return vertBar_->ButtonPos(); }
  void SetScrollButtonStyle(TScrollButtonPos pos);
  // Dragging with the left button outside the fixed band moves the content
  // while a bar shows.
  bool EnablePanning() const { return enablePanning_; }
  void SetEnablePanning(bool enable) { enablePanning_ = enable; }

  TAdvScrollbar* VertScrollBar() const { return vertBar_; }
  TAdvScrollbar* HorzScrollBar() const { return horzBar_; }
  TAdvPanel* CornerPanel() const { return cornerPanel_; }
  // The client area less the visible bars.
  int VisibleWidth() const;
  int VisibleHeight() const;
  // In units.
  int HorzPos() const { return horzPos_; }
  int VertPos() const { return vertPos_; }
  // Scrolls to p (clamped), as a bar would but without its hook; nothing
  // while the bar is hidden or has fewer than two positions.
  void SetHorzPos(int p) { SetPos(TAxis::Horz, p); }
  void SetVertPos(int p) { SetPos(TAxis::Vert, p); }

  void Dispatch(TMessage& message) override;

 protected:
  // Hooks for descendants. The scroll hooks hear every message of their
  // bar, also one that leaves the position as it was.
  TScrollMessageEvent OnVertScroll;
  TScrollMessageEvent OnHorzScroll;
  // A pan ended that moved the content.
  TNotifyEvent OnPanned;
  // Paints the content in place of Paint, the canvas's origin at the
  // scrolled content's origin.
  TNotifyEvent OnPaintContent;

  // Pixels per unit, at least 1; a change lays the control out again and
  // returns to the origin. So does a new width of the fixed band.
  int HorzUnit() const { return horzUnit_; }
  void SetHorzUnit(int pixels) { SetLayoutValue(horzUnit_, std::max(pixels, 1)); }
  int VertUnit() const { return vertUnit_; }
  void SetVertUnit(int pixels) { SetLayoutValue(vertUnit_, std::max(pixels, 1)); }
  int FixedLeft() const { return fixedLeft_; }
  void SetFixedLeft(int pixels) { SetLayoutValue(fixedLeft_, std::max(pixels, 0)); }

  // Both ranges from the content size; back to the origin.
  virtual void UpdateScrollRanges();
  // Places the bars and the corner panel.
  virtual void AlignScrollBars();
  // In units.
  void SetContentSize(int width, int height);
  // A range above 0 shows the bar with that MaxRange, else hides it; a
  // change of visibility lays the control out again.
  void SetVertRange(int range) { SetRange(TAxis::Vert, range); }
  void SetHorzRange(int range) { SetRange(TAxis::Horz, range); }
  // Bar positions count from 1.
  void SetVertBarPos(int p) { vertBar_->SetPosition(p); }
  void SetHorzBarPos(int p) { horzBar_->SetPosition(p); }
  // Moves the picture by (dx, dy) pixels: the area right of the fixed band
  // both ways, the band only vertically.
  void ScrollContent(int dx, int dy);
  // The frame of a single border: the sunken rings with Ctl3D.
  virtual void DrawBorder();

  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Resize() override;
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TAdvScrollbar* Bar(TAxis axis) const { return axis == TAxis::Vert ? vertBar_ : horzBar_; }
  int& Pos(TAxis axis) { return axis == TAxis::Vert ? vertPos_ : horzPos_; }
  int Unit(TAxis axis) const { return axis == TAxis::Vert ? vertUnit_ : horzUnit_; }
  // The pixels that scroll along an axis: right of the band horizontally.
  int ScrolledExtent(TAxis axis) const;
  void SetLayoutValue(int& field, int value);
  void SetRange(TAxis axis, int range);
  void SetPos(TAxis axis, int p);
  // Stores p, moves the picture (or repaints for a move as large as the
  // scrolled extent) and sets the bar.
  void MoveTo(TAxis axis, int p);
  // The position after a scroll code of the bar, clamped; the bar sends its
  // thumb as SB_THUMBTRACK, and both thumb codes are taken.
  int ScrolledPosition(TAxis axis, int code, int barPosition) const;
  void HandleScroll(TAxis axis, TMessage& message);
  bool PanningApplies() const;
  void PanAxis(TAxis axis, int& anchor, int at);
  void PassColorsOn();
  void Relayout();

  TBorderStyle borderStyle_ = bsSingle;
  TAdvScrollbar* horzBar_;
  TAdvScrollbar* vertBar_;
  TAdvPanel* cornerPanel_;
  int horzPos_ = 0;
  int vertPos_ = 0;
  int contentWidth_ = 0;
  int contentHeight_ = 0;
  int vertUnit_ = 1;
  int horzUnit_ = 1;
  int fixedLeft_ = 0;
  int scrollSize_ = 16;
  bool scrollbarFlat_ = false;
  bool enablePanning_ = false;
  bool ctl3D_ = true;
  // A pan runs from a mouse-down outside the band to the next mouse-up.
  bool panning_ = false;
  POINT panStart_{};
  POINT panAnchor_{};
};
