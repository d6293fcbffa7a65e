/*
 * Shows a string list in a LISTBOX window. The strings live in items_, and a change there refills
 * the window through FillWindow; the selection lives in the window while there is one and in
 * itemIndex_ while there is none. DestroyWnd and CreateWnd carry it across a RecreateWnd, which
 * the style setters use because those styles are fixed when the window is made. Drawing and
 * selection come back as CN_ messages to Dispatch.
 */
#include "platform/vcl/controls/lists/ListBox.h"

#include <algorithm>

#include "platform/base/TextCodec.h"
#include "platform/vcl/core/List.h"
#include "platform/windows/WinUser.h"

TListBox::TListBox(TComponent* owner) : TWinControl(owner), items_(new TStringList), canvas_(new TCanvas) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  items_->OnChange = [this](TPersistent*) { FillWindow(); };
}

// Cleared first, so that no change made while items_ is destroyed calls back into a list box half
// gone.
TListBox::~TListBox() { items_->OnChange = nullptr; }

void TListBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kListBoxClassName);
  // Items keeps the order (sorted or not); the window shows it as it is.
  params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL;
  if (!integralHeight_) params.Style |= LBS_NOINTEGRALHEIGHT;
  if (multiSelect_) params.Style |= LBS_EXTENDEDSEL;
  if (style_ == lbOwnerDrawFixed) params.Style |= LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE;
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateWnd() {
  // The window cuts itself to whole items as it is made, before it knows
  // their height: it is cut again from the height asked for.
  const int height = Height();
  TWinControl::CreateWnd();
  // Owner-drawn items name their list by its window in the item records.
  SetWindowLongW(Handle(), GWL_ID, LONG(Handle()));
  SendFont(*this);
  // Only the fixed style has one height for all items; the variable style asks for each through
  // CN_MEASUREITEM.
  if (style_ == lbOwnerDrawFixed) Perform(LB_SETITEMHEIGHT, 0, itemHeight_);
  if (integralHeight_) SetBounds(Left(), Top(), Width(), height);
  FillWindow();
  if (itemIndex_ >= 0) SetItemIndex(itemIndex_);
}

void TListBox::DestroyWnd() {
  // Read while the window still exists, since ItemIndex asks the window; CreateWnd sets it again.
  itemIndex_ = ItemIndex();
  TWinControl::DestroyWnd();
}

void TListBox::FillWindow() {
  // filling_ keeps a change raised during the fill from starting a second one inside it.
  if (!HandleAllocated() || filling_) return;
  filling_ = true;
  int index = int(Perform(LB_GETCURSEL));
  int top = int(Perform(LB_GETTOPINDEX));
  Perform(LB_RESETCONTENT);
  for (int i = 0; i < items_->Count(); ++i) {
    std::u16string wide = TextCodec().Widen(items_->Strings(i));
    Perform(LB_ADDSTRING, 0, LPARAM(wide.c_str()));
  }
  // The position is kept, not the string; an index past the end of a shortened list leaves nothing
  // selected.
  if (index >= 0 && index < items_->Count() && !multiSelect_) Perform(LB_SETCURSEL, WPARAM(index));
  // With top 8 and 5 items left this gives 4; with no items, min gives -1 and max lifts it to 0.
  Perform(LB_SETTOPINDEX, WPARAM(std::max(0, std::min(top, items_->Count() - 1))));
  filling_ = false;
}

int TListBox::ItemIndex() {
  if (!HandleAllocated()) return itemIndex_;
  return int(Perform(multiSelect_ ? LB_GETCARETINDEX : LB_GETCURSEL));
}

void TListBox::SetItemIndex(int index) {
  // Any index out of range becomes -1, which LB_SETCURSEL takes as clearing the selection.
  if (index < -1 || index >= items_->Count()) index = -1;
  itemIndex_ = index;
  if (!HandleAllocated()) return;
  if (multiSelect_) {
    Perform(LB_SETCARETINDEX, WPARAM(index));
  } else {
    Perform(LB_SETCURSEL, WPARAM(index));
  }
}

bool TListBox::Selected(int index) {
  if (index < 0 || index >= items_->Count()) RaiseListIndexError(index);
  // LB_GETSEL gives a negative value on error, so testing for nonzero would not do.
  return Perform(LB_GETSEL, WPARAM(index)) > 0;
}

void TListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= items_->Count()) RaiseListIndexError(index);
  if (multiSelect_) {
    // LB_SETSEL takes the flag first and the index second, the reverse of what one expects.
    Perform(LB_SETSEL, selected ? 1 : 0, index);
  } else {
    Perform(LB_SETCURSEL, WPARAM(selected ? index : -1));
  }
}

int TListBox::SelCount() { return multiSelect_ ? int(Perform(LB_GETSELCOUNT)) : -1; }

void TListBox::SetMultiSelect(bool multiSelect) {
  if (multiSelect_ == multiSelect) return;
  multiSelect_ = multiSelect;
  RecreateWnd();
}

void TListBox::SetIntegralHeight(bool integralHeight) {
  if (integralHeight_ == integralHeight) return;
  integralHeight_ = integralHeight;
  RecreateWnd();
}

void TListBox::SetSorted(bool sorted) {
  if (items_->Sorted() == sorted) return;
  items_->SetSorted(sorted);
  FillWindow();
}

void TListBox::SetStyle(TListBoxStyle style) {
  if (style_ == style) return;
  style_ = style;
  RecreateWnd();
}

void TListBox::SetItemHeight(int height) {
  if (height <= 0) return;
  itemHeight_ = height;
  // In other styles the height is only stored: CreateWnd sends it for the fixed style, and
  // CN_MEASUREITEM starts from it.
  if (HandleAllocated() && style_ == lbOwnerDrawFixed) {
    Perform(LB_SETITEMHEIGHT, 0, height);
    Invalidate();
  }
}

int TListBox::TopIndex() { return int(Perform(LB_GETTOPINDEX)); }

void TListBox::SetTopIndex(int index) { Perform(LB_SETTOPINDEX, WPARAM(index)); }

int TListBox::ItemAtPos(POINT point) {
  LRESULT result = Perform(LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
  int index = LOWORD(result);
  // The high word is nonzero for a point outside the client area. The count test turns the 0 an
  // empty list may give into -1.
  return HIWORD(result) == 0 && index < items_->Count() ? index : -1;
}

RECT TListBox::ItemRect(int index) {
  RECT rect{0, 0, 0, 0};
  Perform(LB_GETITEMRECT, WPARAM(index), LPARAM(&rect));
  return rect;
}

void TListBox::DrawItem(int index, const RECT& rect, TOwnerDrawState state) {
  if (OnDrawItem) return OnDrawItem(this, index, rect, state);
  canvas_->FillRect(rect);
  if (index >= 0 && index < items_->Count())
    canvas_->TextOut(rect.left + 2, rect.top, items_->Strings(index));
}

void TListBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TListBox::CNDrawItem(TMessage& message) {
  auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
  TOwnerDrawState state;
  if (item.itemState & ODS_SELECTED) state.Include(odSelected);
  if (item.itemState & ODS_GRAYED) state.Include(odGrayed);
  if (item.itemState & ODS_DISABLED) state.Include(odDisabled);
  if (item.itemState & ODS_FOCUS) state.Include(odFocused);
  int saved = SaveDC(item.hDC);
  canvas_->SetHandle(item.hDC);
  // Font and brush are set afresh for each item, so what a handler changes for one does not show
  // in the next. The highlight colours come before DrawItem, so OnDrawItem finds them in place.
  canvas_->Font()->Assign(Font());
  canvas_->Brush()->Assign(Brush());
  if (state.Contains(odSelected)) {
    canvas_->Brush()->SetColor(clHighlight);
    canvas_->Font()->SetColor(clHighlightText);
  }
  DrawItem(int(item.itemID), item.rcItem, state);
  // Drawn last, or the fill of the item would cover it.
  if (state.Contains(odFocused)) canvas_->DrawFocusRect(item.rcItem);
  canvas_->SetHandle(0);
  RestoreDC(item.hDC, saved);
  message.Result = 1;
}

void TListBox::Dispatch(TMessage& message) {
  if (AnswerCtlColor(*this, message)) return;
  switch (message.Msg) {
    case CN_COMMAND:
      // Windows sends this for a choice by the user, not for LB_SETCURSEL, so SetItemIndex raises
      // neither Click nor OnChange.
      if (NotifyCode(message) == LBN_SELCHANGE) {
        Click();
        if (OnChange) OnChange(this);
      }
      if (NotifyCode(message) == LBN_DBLCLK) DblClick();
      return;
    case CN_DRAWITEM:
      CNDrawItem(message);
      return;
    case CN_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
      // Without an OnMeasureItem handler this default comes back unchanged.
      int height = itemHeight_;
      MeasureItem(int(item.itemID), height);
      item.itemHeight = UINT(height);
      message.Result = 1;
      return;
    }
    default:
      TWinControl::Dispatch(message);
      ResendChangedFont(*this, message);
  }
}
