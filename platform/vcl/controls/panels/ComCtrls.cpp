/*
 * Keeps a list of sheets in step with the tabs of the system tab control, so that tab i stands for
 * pages_[i]. Sheets join and leave through SetPageControl, and InsertPage and RemovePage change
 * list and window together. SetActivePage records the page, selects its tab and has PlaceSheets
 * show it; a user's click comes the other way, through Dispatch. The list does not depend on the
 * window, and CreateWnd fills each new window from it.
 */
#include "platform/vcl/controls/panels/ComCtrls.h"

#include <algorithm>

#include "platform/stdctrls/bars/TabControlClass.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/WinUser.h"

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csDoubleClicks});
  // Hidden until PlaceSheets finds it to be the active page.
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  // Without this pages_ would keep a pointer to a destroyed sheet.
  if (pageControl_ != nullptr) pageControl_->RemovePage(this);
}

// Leaves the old list before changing parent. RemovePage has already cleared pageControl_, so
// passing null needs no further step; passing the present control returns early and keeps the
// sheet's position.
void TTabSheet::SetPageControl(TPageControl* pageControl) {
  if (pageControl_ == pageControl) return;
  if (pageControl_ != nullptr) pageControl_->RemovePage(this);
  SetParent(pageControl);
  if (pageControl != nullptr) pageControl->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (pageControl_ == nullptr) return -1;
  const auto& pages = pageControl_->pages_;
  return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetImageIndex(int index) {
  imageIndex_ = index;
  if (pageControl_ != nullptr) pageControl_->UpdateTab(this);
}

void TTabSheet::Dispatch(TMessage& message) {
  TWinControl::Dispatch(message);
  if (message.Msg == CM_TEXTCHANGED && pageControl_ != nullptr) pageControl_->UpdateTab(this);
}

TPageControl::TPageControl(TComponent* owner)
    : TWinControl(owner), canvas_(new TControlCanvas), images_(this, TCM_SETIMAGELIST, 0) {
  canvas_->SetControl(this);
  SetControlStyle(TControlStyle{csAcceptsControls, csDoubleClicks});
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  // Sheets destroyed later must not call RemovePage on a page control that is gone.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
  canvas_->FreeHandle();
}

void TPageControl::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kTabControlClassName);
  params.Style |= WS_CLIPCHILDREN;
  if (style_ != tsTabs) params.Style |= TCS_BUTTONS;
  if (style_ == tsFlatButtons) params.Style |= TCS_FLATBUTTONS;
  // The styles combine: tpRight sets both TCS_BOTTOM and TCS_VERTICAL, tpLeft just TCS_VERTICAL.
  if (tabPosition_ == tpBottom || tabPosition_ == tpRight) params.Style |= TCS_BOTTOM;
  if (tabPosition_ == tpLeft || tabPosition_ == tpRight) params.Style |= TCS_VERTICAL;
  if (hotTrack_) params.Style |= TCS_HOTTRACK;
  if (ownerDraw_) params.Style |= TCS_OWNERDRAWFIXED;
}

void TPageControl::CreateWnd() {
  TWinControl::CreateWnd();
  Perform(WM_SETFONT, WPARAM(Font()->Handle()), 1);
  images_.Send();
  for (int i = 0; i < PageCount(); ++i) SendTab(TCM_INSERTITEMW, i);
  // Comes last because a tab can be selected only after it has been inserted.
  SetActivePage(activePage_);
}

void TPageControl::SendTab(UINT message, int index) {
  // The item holds just a pointer to this text, so the string must live until Perform returns.
  std::u16string caption = TextCodec().Widen(pages_[std::size_t(index)]->Caption());
  TCITEMW item;
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = caption.data();
  item.iImage = pages_[std::size_t(index)]->imageIndex_;
  Perform(message, WPARAM(index), LPARAM(&item));
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove) images_.Removed(component);
}

void TPageControl::InsertPage(TTabSheet* page) {
  page->pageControl_ = this;
  pages_.push_back(page);
  if (HandleAllocated()) SendTab(TCM_INSERTITEMW, PageCount() - 1);
  // The first sheet becomes active by itself; a later one is hidden by PlaceSheets.
  if (activePage_ == nullptr)
    SetActivePage(page);
  else
    PlaceSheets();
}

void TPageControl::RemovePage(TTabSheet* page) {
  // Must be read before pageControl_ is cleared, since PageIndex then returns -1.
  const int index = page->PageIndex();
  page->pageControl_ = nullptr;
  pages_.erase(pages_.begin() + index);
  if (HandleAllocated()) Perform(TCM_DELETEITEM, WPARAM(index));
  // The next page takes over, or the new last one. With three pages, removing active page 1 gives
  // min(1, 1) = 1, the old page 2; removing active page 2 also gives 1, the page before it.
  if (activePage_ == page)
    SetActivePage(pages_.empty() ? nullptr : pages_[std::size_t(std::min(index, PageCount() - 1))]);
}

void TPageControl::UpdateTab(TTabSheet* page) {
  if (HandleAllocated()) SendTab(TCM_SETITEMW, page->PageIndex());
}

// Ignores a sheet of another page control; null hides all sheets. TCM_SETCURSEL sends no
// TCN_SELCHANGE, so a change made from code does not fire OnChange.
void TPageControl::SetActivePage(TTabSheet* page) {
  if (page != nullptr && page->pageControl_ != this) return;
  activePage_ = page;
  if (HandleAllocated() && page != nullptr) Perform(TCM_SETCURSEL, WPARAM(page->PageIndex()));
  PlaceSheets();
}

int TPageControl::TabIndex() { return HandleAllocated() ? int(Perform(TCM_GETCURSEL)) : -1; }

RECT TPageControl::DisplayRect() {
  RECT r = ClientRect();
  // FALSE asks for the page area that a window rectangle leaves; with no window yet the whole
  // client area is returned.
  if (HandleAllocated()) Perform(TCM_ADJUSTRECT, FALSE, LPARAM(&r));
  return r;
}

void TPageControl::PlaceSheets() {
  const RECT r = DisplayRect();
  for (TTabSheet* page : pages_) {
    // Hidden sheets keep their old bounds and are sized when they become active.
    if (page == activePage_) page->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    page->SetVisible(page == activePage_);
  }
}

// CreateParams reads this value, so the window is remade to apply it, as in the three setters
// below.
void TPageControl::SetStyle(TTabStyle style) {
  if (style_ == style) return;
  style_ = style;
  RecreateWnd();
}

void TPageControl::SetTabPosition(TTabPosition position) {
  if (tabPosition_ == position) return;
  tabPosition_ = position;
  RecreateWnd();
}

void TPageControl::SetHotTrack(bool hotTrack) {
  if (hotTrack_ == hotTrack) return;
  hotTrack_ = hotTrack;
  RecreateWnd();
}

void TPageControl::SetOwnerDraw(bool ownerDraw) {
  if (ownerDraw_ == ownerDraw) return;
  ownerDraw_ = ownerDraw;
  RecreateWnd();
}

void TPageControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_BASE + WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
      message.Result = 0;
      if (header->code != TCN_SELCHANGE) return;
      // The window has already moved its selection when this code arrives, so TabIndex gives the
      // new tab.
      const int index = TabIndex();
      if (index >= 0 && index < PageCount()) SetActivePage(pages_[std::size_t(index)]);
      if (OnChange) OnChange(this);
      return;
    }
    case WM_SIZE:
      TWinControl::Dispatch(message);
      PlaceSheets();
      return;
    case CM_FONTCHANGED:
      TWinControl::Dispatch(message);
      if (HandleAllocated()) Perform(WM_SETFONT, WPARAM(Font()->Handle()), 1);
      // The font sets the height of the tabs, and with it the page area.
      PlaceSheets();
      return;
    default:
      TWinControl::Dispatch(message);
  }
}
