/*
 * Keeps range, position and page size in the object and copies them to the system scroll bar.
 * SetParams is where range and position change: it limits the position, stores the values, updates
 * the window and only then raises OnChange. Scrolling by the user comes in through DoScroll, which
 * works out a position, lets OnScroll alter it and hands it to SetPosition.
 */
#include "platform/vcl/controls/bars/ScrollBar.h"

#include <algorithm>

#include "platform/windows/WinUser.h"

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
  SetTabStop(true);
  SetControlStyle(TControlStyle{csFramed, csDoubleClicks, csOpaque});
}

void TScrollBar::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kScrollBarClassName);
  params.Style |= kind_ == sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateWindow();
}

void TScrollBar::UpdateWindow() {
  if (!HandleAllocated()) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = min_;
  info.nMax = max_;
  info.nPage = UINT(pageSize_);
  info.nPos = position_;
  SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
}

void TScrollBar::SetKind(TScrollBarKind kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  // Width and height swap so the bar keeps its length. The window is then made again, because the
  // direction is a style that CreateParams sets at creation.
  SetBounds(Left(), Top(), Height(), Width());
  RecreateWnd();
}

void TScrollBar::SetParams(int position, int min, int max) {
  if (max < min) throw EInvalidOperation("Scroll bar property out of range");
  position = std::clamp(position, min, max);
  bool changed = position != position_;
  if (position == position_ && min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  position_ = position;
  UpdateWindow();
  if (changed) Change();
}

void TScrollBar::SetPageSize(int pageSize) {
  // At most the number of positions in the range: 101 for 0 to 100.
  pageSize_ = std::clamp(pageSize, 0, max_ - min_ + 1);
  UpdateWindow();
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode code, int& position) {
  if (OnScroll) OnScroll(this, code, position);
}

void TScrollBar::DoScroll(TMessage& message) {
  int code = LOWORD(message.WParam);
  // Codes up to SB_ENDSCROLL match TScrollCode value for value, which the cast below relies on.
  if (code > SB_ENDSCROLL) return;
  int position = position_;
  switch (code) {
    case SB_LINEUP:
      position -= smallChange_;
      break;
    case SB_LINEDOWN:
      position += smallChange_;
      break;
    case SB_PAGEUP:
      position -= largeChange_;
      break;
    case SB_PAGEDOWN:
      position += largeChange_;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO info;
      // The message carries only 16 bits of the thumb position; the control gives all 32.
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(Handle(), SB_CTL, &info);
      position = info.nTrackPos;
      break;
    }
    case SB_TOP:
      position = min_;
      break;
    case SB_BOTTOM:
      position = max_;
      break;
    default:
      break;
  }
  position = std::clamp(position, min_, max_);
  // The handler may pick a position outside the range; SetPosition limits it again.
  Scroll(TScrollCode(code), position);
  SetPosition(position);
}

void TScrollBar::Dispatch(TMessage& message) {
  if (AnswerCtlColor(*this, message)) return;
  if (message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL) return DoScroll(message);
  TWinControl::Dispatch(message);
}
