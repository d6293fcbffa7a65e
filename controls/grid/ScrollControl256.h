// TCustomScrollControl256: a palette-aware custom control that scrolls its
// client area with two scroll bars of its own (and a corner panel where
// they meet) laid along its right and bottom edges in place of the
// window's system bars. One scroll position per axis, in pixels, from 0.
#pragma once

#include "controls/scheme/Control256.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "platform/vcl/controls/StdCtrls.h"

class TCustomScrollControl256 : public TCustomControl256 {
 protected:
  enum class TAxis { Horz, Vert };

 public:
  explicit TCustomScrollControl256(TComponent* owner);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // The thickness of both bars.
  int ScrollSize() const { return scrollSize_; }
  void SetScrollSize(int size);
  bool ScrollbarFlat() const { return scrollbarFlat_; }
  void SetScrollbarFlat(bool flat);
  TScrollButtonPos ScrollButtonStyle() const { return vertBar_->ButtonPos(); }
  void SetScrollButtonStyle(TScrollButtonPos pos);

  TAdvScrollbar* VertScrollBar() const { return vertBar_; }
  TAdvScrollbar* HorzScrollBar() const { return horzBar_; }
  TAdvPanel* CornerPanel() const { return cornerPanel_; }
  // The client area less the visible bars.
  int VisibleWidth() const;
  int VisibleHeight() const;
  int HorzPos() const { return horzPos_; }
  int VertPos() const { return vertPos_; }
  // Scrolls to p (clamped), as a bar would but without its hook; nothing
  // while the bar is hidden or has fewer than two positions.
  void SetHorzPos(int p) { SetPos(TAxis::Horz, p); }
  void SetVertPos(int p) { SetPos(TAxis::Vert, p); }

  void Dispatch(TMessage& message) override;

 protected:
  // Both ranges from the content size; back to the origin.
  virtual void UpdateScrollRanges();
  // Places the bars and the corner panel.
  virtual void AlignScrollBars();
  void SetContentSize(int width, int height);
  // A range above 0 shows the bar with that MaxRange, else hides it; a
  // change of visibility lays the control out again.
  void SetVertRange(int range) { SetRange(TAxis::Vert, range); }
  void SetHorzRange(int range) { SetRange(TAxis::Horz, range); }
  // Bar positions count from 1.
  void SetVertBarPos(int p) { vertBar_->SetPosition(p); }
  void SetHorzBarPos(int p) { horzBar_->SetPosition(p); }
  // Moves the picture of the visible area by (dx, dy).
  void ScrollContent(int dx, int dy);
  // The position of an axis after a scroll code of its bar, clamped; the
  // bar sends its thumb as SB_THUMBTRACK, and both thumb codes are taken.
  int ScrolledPosition(TAxis axis, int code, int barPosition) const;
  void DrawBorder();

  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Resize() override;

 private:
  TAdvScrollbar* Bar(TAxis axis) const { return axis == TAxis::Vert ? vertBar_ : horzBar_; }
  int& Pos(TAxis axis) { return axis == TAxis::Vert ? vertPos_ : horzPos_; }
  int VisibleExtent(TAxis axis) const { return axis == TAxis::Vert ? VisibleHeight() : VisibleWidth(); }
  void SetRange(TAxis axis, int range);
  void SetPos(TAxis axis, int p);
  // Stores p, moves the picture (or repaints for a move as large as the
  // visible extent) and sets the bar.
  void MoveTo(TAxis axis, int p);
  void HandleScroll(TAxis axis, TMessage& message);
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
  int scrollSize_ = 16;
  bool scrollbarFlat_ = false;
};
