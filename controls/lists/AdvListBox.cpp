/*
 * Runs a list box with a separate scroll bar control in place of the system bars, beside the list
 * or, with several columns, below it. The list holds the true scroll position: after the base
 * class has handled a message that changes items, selection or scrolling, the bar's range or
 * position is worked out again from the list. The list gives up the bar's thickness while the bar
 * is needed and takes it back afterwards, with the bar's enabled flag telling which state holds.
 * One frame around both is drawn on the parent's window.
 */
#include "controls/lists/AdvListBox.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/painting/Painting.h"

TAdvCustomListBox::TAdvCustomListBox(TComponent* owner) : TCustomListBox256(owner) {}

void TAdvCustomListBox::CreateParams(TCreateParams& params) {
  TCustomListBox256::CreateParams(params);
  params.Style &= ~DWORD(WS_VSCROLL | WS_HSCROLL);
  if (columns_ > 1) params.Style |= LBS_MULTICOLUMN;
}

void TAdvCustomListBox::CreateWnd() {
  TCustomListBox256::CreateWnd();
  HideSystemBars();
  // Attaches the bar again for the new window, because UpdateScrollPos does nothing until there is
  // a handle.
  SetScrollbar(scrollbar_);
  if (scrollbar_ != nullptr && columns_ > 1) scrollbar_->SetStyle(ssHorizontal);
}

void TAdvCustomListBox::HideSystemBars() {
  if (HandleAllocated()) ShowScrollBar(Handle(), SB_BOTH, FALSE);
}

void TAdvCustomListBox::SetColumns(int columns) {
  if (columns_ == columns) return;
  columns_ = columns;
  if (scrollbar_ != nullptr) scrollbar_->SetStyle(columns_ > 1 ? ssHorizontal : ssVertical);
  // LBS_MULTICOLUMN is chosen in CreateParams, so the window has to be made again.
  RecreateWnd();
}

void TAdvCustomListBox::SetScrollbar(TAdvScrollbar* bar) {
  scrollbar_ = bar;
  if (bar == nullptr) return;
  // The list does not own the bar; this lets Notification clear the pointer when the bar is
  // destroyed.
  bar->FreeNotification(this);
  bar->SetVisible(true);
  // The bar counts as shown from here: UpdateScrollRange keeps the list's size if it is needed,
  // and otherwise hides it and enlarges the list.
  bar->SetEnabled(true);
  bar->SetListMode(true);
  bar->SetPalette(Palette());
  if (!bar->LockColor()) bar->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  bar->SetStyle(columns_ > 1 ? ssHorizontal : ssVertical);
  bar->SetRelativeControl(this);
  PlaceScrollbar();
  UpdateScrollRange();
  UpdateScrollPos();
}

void TAdvCustomListBox::Notification(TComponent* component, TOperation operation) {
  TCustomListBox256::Notification(component, operation);
  if (operation == opRemove && component == scrollbar_) scrollbar_ = nullptr;
}

int TAdvCustomListBox::RowHeight() {
  const int height = HandleAllocated() ? int(Perform(LB_GETITEMHEIGHT)) : ItemHeight();
  // At least 1, since the row counts divide by it.
  return std::max(1, height);
}

int TAdvCustomListBox::Rows() { return std::max(1, ClientHeight() / RowHeight()); }

int TAdvCustomListBox::VisibleItemCount() {
  if (Style() != lbOwnerDrawVariable) return ClientHeight() / RowHeight();
  const int clientHeight = ClientHeight();
  int sum = 0;
  int count = 0;
  // Measures upwards from the last item, because the last page decides how far the list can
  // scroll. Above the first item the standard height stands in.
  for (int index = Items()->Count() - 1; sum < clientHeight; --index) {
    int height = ItemHeight();
    if (index >= 0) MeasureItem(index, height);
    sum += height;
    ++count;
  }
  // A partly visible item does not count: heights of 40, 40 and 30 in a client height of 100 give
  // 2.
  return sum > clientHeight ? count - 1 : count;
}

void TAdvCustomListBox::SizeForBar(int sign) {
  if (columns_ > 1) {
    SetHeight(Height() + sign * scrollbar_->Height());
  } else {
    SetWidth(Width() + sign * scrollbar_->Width());
  }
}

void TAdvCustomListBox::UpdateScrollRange() {
  if (scrollbar_ == nullptr) return;
  int needed = Items()->Count();
  int shown = 0;
  if (columns_ > 1) {
    const int rows = Rows();
    // Rounds up to whole columns: 23 items in 5 rows need 5, and with 3 shown the range is 3.
    needed = needed / rows + (needed % rows != 0 ? 1 : 0);
    shown = columns_;
  } else {
    shown = VisibleItemCount();
  }
  if (shown < needed) {
    // The list shrinks only on the change from hidden to shown. The flag is set before SizeForBar,
    // whose resize comes back here through WM_SIZE and would otherwise shrink the list again.
    if (!scrollbar_->Enabled()) {
      scrollbar_->SetVisible(true);
      scrollbar_->SetEnabled(true);
      SizeForBar(-1);
    }
    // Positions count from 1: 50 items with 12 shown give 39, where the top index is 38 and the
    // last item is just in view.
    scrollbar_->SetMaxRange(needed - shown + 1);
    PlaceScrollbar();
  } else if (scrollbar_->Enabled()) {
    scrollbar_->SetEnabled(false);
    scrollbar_->SetVisible(false);
    SizeForBar(+1);
  }
}

void TAdvCustomListBox::UpdateScrollPos() {
  if (scrollbar_ == nullptr || !HandleAllocated()) return;
  int top = int(Perform(LB_GETTOPINDEX));
  // With columns the bar counts columns: top index 10 in 5 rows is column 2, position 3.
  if (columns_ > 1) top /= Rows();
  scrollbar_->SetPosition(top + 1);
}

void TAdvCustomListBox::PlaceScrollbar() {
  if (scrollbar_ == nullptr || !scrollbar_->Visible() || Parent() == nullptr) return;
  const RECT client = ClientRect();
  // Bounds are relative to the parent, so the client corners go through screen coordinates; the
  // bar has to share the list's parent.
  const POINT topLeft = Parent()->ScreenToClient(ClientToScreen({client.left, client.top}));
  const POINT bottomRight = Parent()->ScreenToClient(ClientToScreen({client.right, client.bottom}));
  if (columns_ > 1) {
    scrollbar_->SetBounds(topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, scrollbar_->Height());
  } else {
    scrollbar_->SetBounds(bottomRight.x, topLeft.y, scrollbar_->Width(), bottomRight.y - topLeft.y);
  }
}

void TAdvCustomListBox::Wheel(const TMessage& message) {
  // A turn towards the user (a distance of 0 or less) moves down a line.
  const int step = GET_WHEEL_DELTA_WPARAM(message.WParam) <= 0 ? 1 : -1;
  SetTopIndex(TopIndex() + step);
  UpdateScrollPos();
}

// True means the base class has already had the message, so Dispatch must not pass it on again.
bool TAdvCustomListBox::ListMessage(TMessage& message) {
  switch (message.Msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
      TCustomListBox256::Dispatch(message);
      UpdateScrollRange();
      return true;
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
      TCustomListBox256::Dispatch(message);
      UpdateScrollRange();
      // Removing items can move the top item, so the position is read again as well as the range.
      UpdateScrollPos();
      return true;
    case LB_SETSEL:
    case LB_SETCURSEL:
    case LB_SELECTSTRING:
      TCustomListBox256::Dispatch(message);
      UpdateScrollPos();
      return true;
    default:
      return false;
  }
}

void TAdvCustomListBox::DrawOuterFrame() {
  if (!HandleAllocated() || BorderStyle() != bsSingle || Parent() == nullptr || !Parent()->HandleAllocated())
    return;
  const HWND parent = Parent()->Handle();
  RECT parentRect{};
  RECT frame{};
  GetWindowRect(parent, &parentRect);
  GetWindowRect(Handle(), &frame);
  if (scrollbar_ != nullptr && scrollbar_->HandleAllocated() && scrollbar_->Visible()) {
    RECT bar{};
    GetWindowRect(scrollbar_->Handle(), &bar);
    if (columns_ > 1) {
      // The frame takes in the bar and two pixels more, the width of the two rings drawn with
      // Ctl3D.
      frame.bottom = bar.bottom + 2;
    } else {
      frame.right = bar.right + 2;
    }
  }
  // A DC from DCX_WINDOW starts at the window's corner, not the client area's, hence the parent's
  // window rectangle.
  OffsetRect(&frame, -parentRect.left, -parentRect.top);
  // Drawn over the children, so that the frame shows whoever painted last.
  const HDC dc = GetDCEx(parent, 0, DCX_WINDOW);
  {
    const TRealizedPalette selectedPalette(dc, PaletteHandle());
    if (Ctl3D()) {
      DrawEdgeLines(dc, frame, ShadColor(), HighColor());
      InflateRect(&frame, -1, -1);
      DrawEdgeLines(dc, frame, clBlack, BackColor());
    } else {
      DrawEdgeLines(dc, frame, ShadColor(), ShadColor());
    }
  }
  ReleaseDC(parent, dc);
}

void TAdvCustomListBox::Dispatch(TMessage& message) {
  if (ListMessage(message)) return;
  switch (message.Msg) {
    case WM_SIZE:
      HideSystemBars();
      TCustomListBox256::Dispatch(message);
      PlaceScrollbar();
      UpdateScrollRange();
      return;
    case WM_WINDOWPOSCHANGED:
      TCustomListBox256::Dispatch(message);
      PlaceScrollbar();
      return;
    // Keys, a drag and scroll messages can all move the top item, so the bar follows once the base
    // class has acted.
    case WM_KEYDOWN:
    case WM_MOUSEMOVE:
    case WM_VSCROLL:
    case WM_HSCROLL:
      TCustomListBox256::Dispatch(message);
      UpdateScrollPos();
      return;
    case WM_MOUSEWHEEL:
      Wheel(message);
      return;
    case WM_DROPFILES:
      if (OnDropFiles) OnDropFiles(this, message.WParam);
      return;
    case WM_PAINT:
      TCustomListBox256::Dispatch(message);
      DrawOuterFrame();
      return;
    case WM_NCPAINT:
      // The base class is left out, so no system border appears under the frame.
      message.Result = 0;
      DrawOuterFrame();
      return;
    default:
      TCustomListBox256::Dispatch(message);
  }
}
