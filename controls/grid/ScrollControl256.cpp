#include "controls/grid/ScrollControl256.h"

#include <algorithm>
#include <cstdlib>

#include "controls/style/StylePainter.h"
#include "platform/stdctrls/WindowScrollBars.h"
#include "platform/windows/painting/Painting.h"

TCustomScrollControl256::TCustomScrollControl256(TComponent* owner)
    : TCustomControl256(owner),
      horzBar_(new TAdvScrollbar(this)),
      vertBar_(new TAdvScrollbar(this)),
      cornerPanel_(new TAdvPanel(this)) {
  for (TControl* child : {static_cast<TControl*>(horzBar_), static_cast<TControl*>(vertBar_),
                          static_cast<TControl*>(cornerPanel_)}) {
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
  RecreateWnd();
}

void TCustomScrollControl256::SetScrollSize(int size) {
  if (scrollSize_ == size) return;
  scrollSize_ = size;
  Relayout();
}

void TCustomScrollControl256::SetScrollbarFlat(bool flat) {
  scrollbarFlat_ = flat;
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetFlat(flat);
}

void TCustomScrollControl256::SetScrollButtonStyle(TScrollButtonPos pos) {
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetButtonPos(pos);
}

int TCustomScrollControl256::VisibleWidth() const {
  return ClientWidth() - (vertBar_->Visible() ? scrollSize_ : 0);
}

int TCustomScrollControl256::VisibleHeight() const {
  return ClientHeight() - (horzBar_->Visible() ? scrollSize_ : 0);
}

void TCustomScrollControl256::SetContentSize(int width, int height) {
  contentWidth_ = width;
  contentHeight_ = height;
  SetVertRange(height - VisibleHeight());
  SetHorzRange(width - VisibleWidth());
}

void TCustomScrollControl256::SetRange(TAxis axis, int range) {
  TAdvScrollbar* bar = Bar(axis);
  const bool wasVisible = bar->Visible();
  if (range > 0) bar->SetMaxRange(range);
  bar->SetVisible(range > 0);
  if (bar->Visible() != wasVisible) Relayout();
}

void TCustomScrollControl256::UpdateScrollRanges() {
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
  vertBar_->SetBounds(width - scrollSize_, 0, scrollSize_, height - (horzBar_->Visible() ? scrollSize_ : 0));
  horzBar_->SetBounds(0, height - scrollSize_, width - (vertBar_->Visible() ? scrollSize_ : 0), scrollSize_);
  if (both) cornerPanel_->SetBounds(width - scrollSize_, height - scrollSize_, scrollSize_, scrollSize_);
  cornerPanel_->SetVisible(both);
}

void TCustomScrollControl256::Relayout() {
  UpdateScrollRanges();
  AlignScrollBars();
}

void TCustomScrollControl256::Resize() {
  TCustomControl256::Resize();
  Relayout();
}

void TCustomScrollControl256::ScrollContent(int dx, int dy) {
  const RECT visible{0, 0, VisibleWidth(), VisibleHeight()};
  ScrollWindow(Handle(), dx, dy, &visible, &visible);
}

void TCustomScrollControl256::MoveTo(TAxis axis, int p) {
  int& pos = Pos(axis);
  const int old = pos;
  pos = p;
  if (std::abs(p - old) < VisibleExtent(axis)) {
    ScrollContent(axis == TAxis::Horz ? old - p : 0, axis == TAxis::Vert ? old - p : 0);
  } else {
    Invalidate();
  }
  Bar(axis)->SetPosition(p + 1);
}

void TCustomScrollControl256::SetPos(TAxis axis, int p) {
  const TAdvScrollbar* bar = Bar(axis);
  if (!bar->Visible() || bar->MaxRange() < 2) return;
  p = std::clamp(p, 0, bar->MaxRange() - 1);
  if (p != Pos(axis)) MoveTo(axis, p);
}

int TCustomScrollControl256::ScrolledPosition(TAxis axis, int code, int barPosition) const {
  const TAdvScrollbar* bar = Bar(axis);
  const int old = axis == TAxis::Vert ? vertPos_ : horzPos_;
  const int page = VisibleExtent(axis);
  int p = old;
  switch (code) {
    case SB_LINEUP: p = old - bar->LineIncrement(); break;
    case SB_LINEDOWN: p = old + bar->LineIncrement(); break;
    case SB_PAGEUP: p = old - page; break;
    case SB_PAGEDOWN: p = old + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = barPosition - 1; break;
    default: break;
  }
  return std::clamp(p, 0, std::max(bar->MaxRange() - 1, 0));
}

void TCustomScrollControl256::HandleScroll(TAxis axis, TMessage& message) {
  if (Bar(axis)->MaxRange() - 1 < 0) return;
  const int p = ScrolledPosition(axis, int(message.WParam), int(message.LParam));
  if (p != Pos(axis)) MoveTo(axis, p);
}

void TCustomScrollControl256::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  params.Style = (params.Style & ~DWORD(WS_BORDER)) | WS_CLIPCHILDREN;
  if (borderStyle_ == bsSingle) params.ExStyle = WS_EX_CLIENTEDGE;
}

void TCustomScrollControl256::CreateWnd() {
  TCustomControl256::CreateWnd();
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetRelativeControl(this);
  AlignScrollBars();
}

void TCustomScrollControl256::DrawBorder() {
  if (!HandleAllocated() || borderStyle_ != bsSingle) return;
  DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TCustomScrollControl256::PassColorsOn() {
  for (TAdvScrollbar* bar : {horzBar_, vertBar_}) bar->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  cornerPanel_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TCustomScrollControl256::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    case WM_NCPAINT:
      message.Result = 0;
      DrawBorder();
      return;
    case WM_PAINT:
      TCustomControl256::Dispatch(message);
      DrawBorder();
      return;
    case WM_VSCROLL:
      HandleScroll(TAxis::Vert, message);
      return;
    case WM_HSCROLL:
      HandleScroll(TAxis::Horz, message);
      return;
    case CM_COLORCHANGED:
      TCustomControl256::Dispatch(message);
      PassColorsOn();
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}
