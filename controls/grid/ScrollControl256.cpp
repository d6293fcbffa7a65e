/*
 * Scrolls a content area with two child scroll bars, a panel in the corner between them and
 * optional panning by mouse. SetContentSize turns the content size into bar ranges, and SetRange
 * shows or hides a bar, which counts as a resize and runs the layout again. Positions are
 * zero-based and in units, while the bars are one-based. Bar messages and panning both end in
 * MoveTo, which changes the position, shifts or repaints the window and updates the bar. A fixed
 * strip of fixedLeft_ pixels on the left takes part in vertical scrolling only.
 */
#include "controls/grid/ScrollControl256.h"

#include <cstdlib>

#include "controls/style/StylePainter.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/painting/Painting.h"

TCustomScrollControl256::TCustomScrollControl256(TComponent* owner)
    : TCustomControl256(owner),
      horzBar_(new TAdvScrollbar(this)),
      vertBar_(new TAdvScrollbar(this)),
      cornerPanel_(new TAdvPanel(this)) {
  for (TControl* child : {static_cast<TControl*>(horzBar_), static_cast<TControl*>(vertBar_),
                          static_cast<TControl*>(cornerPanel_)}) {
    // The bars stay hidden until SetRange finds content that exceeds the view.
    child->SetVisible(false);
    child->SetParent(this);
  }
  horzBar_->SetStyle(ssHorizontal);
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetFlat(scrollbarFlat_);
  SetBounds(Left(), Top(), 250, 200);
}

void TCustomScrollControl256::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  // The border is part of the window styles that CreateParams sets, so the window has to be
  // created anew.
  RecreateWnd();
}

void TCustomScrollControl256::SetCtl3D(bool ctl3D) {
  if (ctl3D_ == ctl3D) return;
  ctl3D_ = ctl3D;
  RecreateWnd();
}

void TCustomScrollControl256::SetScrollSize(int size) {
  if (scrollSize_ == size) return;
  scrollSize_ = size;
  AlignScrollBars();
  Resize();
}

void TCustomScrollControl256::SetScrollbarFlat(bool flat) {
  scrollbarFlat_ = flat;
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetFlat(flat);
}

void TCustomScrollControl256::SetScrollButtonStyle(TScrollButtonPos pos) {
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetButtonPos(pos);
}

void TCustomScrollControl256::SetLayoutValue(int& field, int value) {
  if (field == value) return;
  field = value;
  Relayout();
}

int TCustomScrollControl256::VisibleWidth() const {
  return ClientWidth() - (vertBar_->Visible() ? scrollSize_ : 0);
}

int TCustomScrollControl256::VisibleHeight() const {
  return ClientHeight() - (horzBar_->Visible() ? scrollSize_ : 0);
}

int TCustomScrollControl256::ScrolledExtent(TAxis axis) const {
  // The fixed strip does not move sideways, so it is taken off the horizontal extent alone.
  return axis == TAxis::Vert ? VisibleHeight() : VisibleWidth() - fixedLeft_;
}

namespace {

// A bar has one position more than the units the content exceeds the view
// by, so that its last position shows the content's last unit.
int PositionCount(int content, int visible) { return content > visible ? content - visible + 1 : 0; }

}  // namespace

void TCustomScrollControl256::SetContentSize(int width, int height) {
  // Both sizes are stored before either range is set, because showing a bar re-enters this method
  // through Resize with the stored values.
  contentWidth_ = width;
  contentHeight_ = height;
  // The extent becomes whole units first: 200 pixels at 10 per unit show 20, so 80 units of
  // content give 80 - 20 + 1 = 61 positions. The horizontal range comes second and so sees the
  // width left beside a vertical bar.
  SetVertRange(PositionCount(height, ScrolledExtent(TAxis::Vert) / vertUnit_));
  SetHorzRange(PositionCount(width, ScrolledExtent(TAxis::Horz) / horzUnit_));
}

// A change of visibility stands for a new client size, as the window's
// own bars would make it.
void TCustomScrollControl256::SetRange(TAxis axis, int range) {
  TAdvScrollbar* bar = Bar(axis);
  const bool wasVisible = bar->Visible();
  // A bar about to be hidden keeps its old range, which is why SetPos tests Visible as well.
  if (range > 0) bar->SetMaxRange(range);
  bar->SetVisible(range > 0);
  // Reacting to a change alone is what ends the recursion: the nested layout finds the bar already
  // in its new state and does not resize again.
  if (bar->Visible() != wasVisible) Resize();
}

void TCustomScrollControl256::UpdateScrollRanges() {
  // Comes before the resets because it can run a nested layout; whatever that does, both positions
  // end at 0 and both bars at 1.
  SetContentSize(contentWidth_, contentHeight_);
  horzPos_ = 0;
  vertPos_ = 0;
  SetVertBarPos(1);
  SetHorzBarPos(1);
  Invalidate();
}

void TCustomScrollControl256::AlignScrollBars() {
  const int width = ClientWidth();
  const int height = ClientHeight();
  const bool both = vertBar_->Visible() && horzBar_->Visible();
  // Each bar gives up the corner when the other is visible, and the panel fills that square so
  // that no content shows through.
  vertBar_->SetBounds(width - scrollSize_, 0, scrollSize_, height - (horzBar_->Visible() ? scrollSize_ : 0));
  horzBar_->SetBounds(fixedLeft_, height - scrollSize_,
                      width - fixedLeft_ - (vertBar_->Visible() ? scrollSize_ : 0), scrollSize_);
  if (both) cornerPanel_->SetBounds(width - scrollSize_, height - scrollSize_, scrollSize_, scrollSize_);
  cornerPanel_->SetVisible(both);
}

void TCustomScrollControl256::Relayout() {
  // The ranges decide which bars are visible, and the alignment depends on that.
  UpdateScrollRanges();
  AlignScrollBars();
}

void TCustomScrollControl256::Resize() {
  TCustomControl256::Resize();
  Relayout();
}

void TCustomScrollControl256::ScrollContent(int dx, int dy) {
  const RECT scrolled{fixedLeft_, 0, VisibleWidth(), VisibleHeight()};
  // The same rectangle serves as scroll area and clip, which keeps the bars and the fixed strip
  // still. ScrollWindow invalidates the uncovered part, so a paint follows for it.
  ScrollWindow(Handle(), dx, dy, &scrolled, &scrolled);
  // The strip follows vertical movement through its own call; a purely horizontal scroll leaves it
  // alone.
  if (dy == 0 || fixedLeft_ <= 0) return;
  const RECT band{0, 0, fixedLeft_, ClientHeight()};
  ScrollWindow(Handle(), 0, dy, &band, &band);
}

void TCustomScrollControl256::MoveTo(TAxis axis, int p) {
  int& pos = Pos(axis);
  // Taken before pos changes: from 5 to 8 with a unit of 10 gives -30, so the content moves up or
  // left. The new position is stored before the window scrolls, so painting the uncovered part
  // uses it.
  const int pixels = (pos - p) * Unit(axis);
  pos = p;
  // Once the shift reaches the whole extent, no painted pixel can be reused.
  if (std::abs(pixels) < ScrolledExtent(axis)) {
    ScrollContent(axis == TAxis::Horz ? pixels : 0, axis == TAxis::Vert ? pixels : 0);
  } else {
    Invalidate();
  }
  Bar(axis)->SetPosition(p + 1);
}

void TCustomScrollControl256::SetPos(TAxis axis, int p) {
  const TAdvScrollbar* bar = Bar(axis);
  // With fewer than two positions there is nowhere to move.
  if (!bar->Visible() || bar->MaxRange() < 2) return;
  p = std::clamp(p, 0, bar->MaxRange() - 1);
  if (p != Pos(axis)) MoveTo(axis, p);
}

int TCustomScrollControl256::ScrolledPosition(TAxis axis, int code, int barPosition) const {
  const TAdvScrollbar* bar = Bar(axis);
  const int old = axis == TAxis::Vert ? vertPos_ : horzPos_;
  const int page = ScrolledExtent(axis) / Unit(axis);
  // Stays at 0 for an empty range, since std::clamp needs an upper bound no lower than its lower
  // one.
  const int last = std::max(bar->MaxRange() - 1, 0);
  int p = old;
  switch (code) {
    case SB_LINEUP:
      p = old - bar->LineIncrement();
      break;
    case SB_LINEDOWN:
      p = old + bar->LineIncrement();
      break;
    case SB_PAGEUP:
      p = old - page;
      break;
    case SB_PAGEDOWN:
      p = old + page;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      p = barPosition - 1;
      break;
    case SB_TOP:
      p = 0;
      break;
    case SB_BOTTOM:
      p = last;
      break;
    // Other codes, such as SB_ENDSCROLL, keep the old position, so HandleScroll does not move.
    default:
      break;
  }
  return std::clamp(p, 0, last);
}

void TCustomScrollControl256::HandleScroll(TAxis axis, TMessage& message) {
  if (Bar(axis)->MaxRange() - 1 < 0) return;
  // The whole of WParam is the code and LParam the bar position, unlike a standard WM_VSCROLL,
  // which packs both into WParam.
  const int code = int(message.WParam);
  const int p = ScrolledPosition(axis, code, int(message.LParam));
  const TScrollMessageEvent& hook = axis == TAxis::Vert ? OnVertScroll : OnHorzScroll;
  // The hook runs before the move, even when the position will not change, and so still sees the
  // old one. The target is already fixed, so a position the hook sets itself is overridden.
  if (hook) hook(this, code, int(message.LParam));
  if (p != Pos(axis)) MoveTo(axis, p);
}

bool TCustomScrollControl256::PanningApplies() const {
  return enablePanning_ && (vertBar_->Visible() || horzBar_->Visible());
}

void TCustomScrollControl256::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const RECT band{0, 0, fixedLeft_, VisibleHeight()};
  // A press that does not start a pan goes on to the inherited handler; one that does is kept from
  // it.
  if (button != mbLeft || !PanningApplies() || PtInRect(&band, POINT{x, y})) {
    return TCustomControl256::MouseDown(button, shift, x, y);
  }
  // Capture keeps the moves coming while the mouse is outside the window.
  SetMouseCapture(true);
  panning_ = true;
  // Kept in scroll units, for MouseUp to tell whether the pan moved anything.
  panStart_ = POINT{horzPos_, vertPos_};
  panAnchor_ = POINT{x, y};
}

// Moves by whole units once the mouse has gone more than one unit from
// the anchor; the rest of the way is dropped with the anchor.
void TCustomScrollControl256::PanAxis(TAxis axis, int& anchor, int at) {
  if (std::abs(anchor - at) <= Unit(axis)) return;
  // Dragging from 100 to 75 with a unit of 10 moves on by 25 / 10 = 2 positions and drops the
  // other 5 pixels. Dragging left or up raises the position, so the content follows the mouse.
  SetPos(axis, Pos(axis) + (anchor - at) / Unit(axis));
  anchor = at;
}

void TCustomScrollControl256::MouseMove(TShiftState shift, int x, int y) {
  // The button and the capture are tested too, because a pan can lose either without this control
  // seeing a mouse-up.
  if (!panning_ || !PanningApplies() || !shift.Contains(ssLeft) || !MouseCapture()) {
    return TCustomControl256::MouseMove(shift, x, y);
  }
  PanAxis(TAxis::Horz, panAnchor_.x, x);
  PanAxis(TAxis::Vert, panAnchor_.y, y);
}

// The mouse-up that ends a pan belongs to it, as its mouse-down did.
void TCustomScrollControl256::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  const bool endsPan = panning_;
  panning_ = false;
  SetMouseCapture(false);
  SetCursor(crDefault);
  if (!endsPan) return TCustomControl256::MouseUp(button, shift, x, y);
  // Compares the end with the start, so a pan that comes back to where it began is not reported.
  if (OnPanned && (horzPos_ != panStart_.x || vertPos_ != panStart_.y)) OnPanned(this);
}

void TCustomScrollControl256::Paint() {
  if (!OnPaintContent) return TCustomControl256::Paint();
  // Lets the handler draw in content coordinates: at position 3 with a unit of 10 the origin moves
  // by -30.
  SetViewportOrgEx(Canvas()->Handle(), -horzPos_ * horzUnit_, -vertPos_ * vertUnit_, nullptr);
  OnPaintContent(this);
}

void TCustomScrollControl256::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  // WS_BORDER is left in place just for a single border without Ctl3D; with Ctl3D the client edge
  // below supplies the border instead.
  if (borderStyle_ != bsSingle || ctl3D_) params.Style = (params.Style & ~DWORD(WS_BORDER)) | WS_CLIPCHILDREN;
  if (borderStyle_ == bsSingle && ctl3D_) params.ExStyle = WS_EX_CLIENTEDGE;
}

void TCustomScrollControl256::CreateWnd() {
  TCustomControl256::CreateWnd();
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetRelativeControl(this);
  AlignScrollBars();
}

void TCustomScrollControl256::DrawBorder() {
  if (!HandleAllocated() || borderStyle_ != bsSingle || !ctl3D_) return;
  DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TCustomScrollControl256::PassColorsOn() {
  for (TAdvScrollbar* bar : {horzBar_, vertBar_})
    bar->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  cornerPanel_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TCustomScrollControl256::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased, which avoids flicker but leaves it to painting to cover
      // the whole client.
      message.Result = 1;
      return;
    case WM_NCPAINT:
      message.Result = 0;
      // The inherited handler is not called, so the frame is what DrawBorder draws.
      DrawBorder();
      return;
    case WM_PAINT:
      TCustomControl256::Dispatch(message);
      DrawBorder();
      return;
    case WM_LBUTTONDOWN:
      // MouseUp puts the default cursor back.
      if (PanningApplies()) SetCursor(crHandPoint);
      TCustomControl256::Dispatch(message);
      return;
    case WM_VSCROLL:
      HandleScroll(TAxis::Vert, message);
      return;
    case WM_HSCROLL:
      HandleScroll(TAxis::Horz, message);
      return;
    case CM_COLORCHANGED:
      TCustomControl256::Dispatch(message);
      // Runs after the inherited handling, so the bars and the corner panel get the colours as
      // that leaves them.
      PassColorsOn();
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}
