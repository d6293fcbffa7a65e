/*
 * Shows the combo's items in a popup that does not take activation, and moves a highlight by mouse
 * and keys until a click or Enter reports it through Click. While open it holds the mouse capture,
 * which brings it outside clicks and also the keys, as CN_KEYDOWN. Rows are placed from topIndex_,
 * itemHeight_ and pageSize_; UpdateScrollBar works out the page and must run after the size, row
 * height or item count changes. BackToCombo returns the capture and focus to the combo before the
 * choice is reported.
 */
#include "controls/combo/DropList.h"

#include "controls/scheme/ColorScheme.h"

#include <algorithm>

#include "controls/combo/DropComboBox.h"
#include "controls/std/KeyHelpers.h"
#include "controls/style/StylePainter.h"
#include "platform/modules/SystemVersion.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/PopUpKinds.h"

TDropList::TDropList(TComponent* owner, TDropComboBox* combo)
    : TCustomControl256(owner), combo_(combo), scrollbar_(new TAdvScrollbar(this)) {
  SetVisible(false);
  SetParentColor(false);
  SetColor(clWindow);
  SetCursor(crArrow);
  scrollbar_->SetParent(this);
  scrollbar_->SetOwnerCapture(true);
  scrollbar_->SetVisible(false);
}

void TDropList::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  // A popup instead of a child, so the list can reach beyond the edges of the combo's form.
  params.Style = (params.Style & ~DWORD(WS_CHILD)) | WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  // Windows knows the drop-shadow class style from version 5.1 on.
  if (WinVersionAtLeast(5, 1)) params.WindowClass.style |= CS_DROPSHADOW;
}

void TDropList::CreateWnd() {
  TCustomControl256::CreateWnd();
  SetPopUpKind(Handle(), PopUpKind::kDropDown);
}

int TDropList::Count() const { return combo_->ItemCount(); }

void TDropList::SetItemHeight(int height) {
  if (!ownerDraw_) return;
  itemHeight_ = height;
  UpdateScrollBar();
  Invalidate();
}

void TDropList::SetScrollWidth(int width) {
  scrollWidth_ = width;
  UpdateScrollBar();
}

void TDropList::SetItemIndex(int index) {
  const int count = Count();
  // An index past the end is ignored, not clamped, and so is the present one, which then raises no
  // OnChanged.
  if (count == 0 || index == itemIndex_ || index > count - 1) return;
  itemIndex_ = index;
  if (index < 0) {
    topIndex_ = 0;
  } else if (index < topIndex_ || RowTop(index) >= ClientHeight()) {
    // Scrolls no further than the last full page: of 20 items with 7 rows, index 15 gives top 13.
    // If all items fit, the difference is not positive and the top is 0.
    topIndex_ = std::max(0, std::min(index, count - pageSize_));
  }
  Invalidate();
  // The bar counts from 1, topIndex_ from 0.
  if (scrollbar_->Visible()) scrollbar_->SetPosition(topIndex_ + 1);
  if (OnChanged) OnChanged(this);
}

void TDropList::UpdateScrollBar() {
  const int count = Count();
  if (count == 0) return;
  topIndex_ = 0;
  // Guards the division below against a row height not set yet.
  if (itemHeight_ < 1) itemHeight_ = 16;
  // A client height of 118 less the two 3-pixel margins holds 7 rows of 16.
  pageSize_ = (ClientHeight() - 6) / itemHeight_;
  if (pageSize_ < count) {
    scrollbar_->SetBounds(ClientWidth() - scrollWidth_ - 3, 3, scrollWidth_, ClientHeight() - 6);
    // 20 items on 7 rows give positions 1 to 14, for tops 0 to 13.
    scrollbar_->SetMaxRange(count - pageSize_ + 1);
    scrollbar_->SetVisible(true);
    itemRight_ = ClientWidth() - scrollWidth_ - 3;
  } else {
    scrollbar_->SetVisible(false);
    itemRight_ = ClientWidth() - 3;
  }
}

void TDropList::Close() {
  // Closes without Click, so the combo keeps its former choice.
  SetVisible(false);
  if (MouseCapture()) SetMouseCapture(false);
}

// ---- Painting

void TDropList::DrawItem(int index, const RECT& rect) {
  if (index < 0 || index >= Count()) return;
  const bool selected = index == itemIndex_;
  // The chosen row's text must stay readable on the shadow colour.
  const TColor text = selected ? ReadableTextColor(ShadColor()) : Font()->Color();
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  canvas->Brush()->SetColor(selected ? ShadColor() : Color());
  canvas->Font()->SetColor(text);
  // A handler replaces the fill and the text below; it finds the row's font and colours already on
  // the canvas.
  if (ownerDraw_ && OnDrawItem) {
    OnDrawItem(this, index, rect, selected ? TOwnerDrawState{odSelected} : TOwnerDrawState{});
    return;
  }
  canvas->FillRect(rect);
  // The canvas's own handle: only it carries the font just set.
  const HDC fontDc = canvas->Handle();
  SetBkMode(fontDc, TRANSPARENT);
  SetTextColor(fontDc, ColorToRGB(text));
  combo_->DrawItemText(fontDc, index, rect);
}

void TDropList::Paint() {
  const HDC dc = Canvas()->Handle();
  const TRealizedPalette selectedPalette(dc, PaletteHandle());
  const RECT client = ClientRect();
  DrawEdgeLines(dc, client, ShadColor(), ShadColor());
  FillRectColor(dc, {1, 1, client.right - 1, client.bottom - 1}, Color());
  const RECT area = ItemArea();
  // The last row may be only partly visible; clipping keeps it off the margin and border.
  const HRGN clip = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  SelectClipRgn(dc, clip);
  for (int i = topIndex_; i < Count() && RowTop(i) < area.bottom; ++i)
    DrawItem(i, {area.left, RowTop(i), area.right, RowTop(i) + itemHeight_});
  SelectClipRgn(dc, 0);
  // SelectClipRgn works with a copy, so the region still has to be deleted here.
  DeleteObject(clip);
}

// ---- Mouse

void TDropList::HotTrack(int x, int y) {
  const RECT area = ItemArea();
  if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
    // With 16-pixel rows and top 5, y = 40 is row (40 - 3) / 16 + 5 = 7. Space below the last item
    // gives -1, no highlight.
    int index = (y - 3) / itemHeight_ + topIndex_;
    if (index >= Count()) index = -1;
    if (index != itemIndex_) {
      itemIndex_ = index;
      Invalidate();
      if (OnChanged) OnChanged(this);
    }
  }
  // Taken again whenever lost, or clicks outside the list would no longer reach it.
  if (!MouseCapture()) SetMouseCapture(true);
}

void TDropList::BackToCombo(bool click) {
  if (MouseCapture()) SetMouseCapture(false);
  // A combo without a button keeps its list open after a click; Enter and Esc close it even then.
  const bool staysOpen = click && combo_->NoButton();
  // Hidden before RedrawFrame, which asks for the list's visibility to pick the open or closed
  // look.
  if (!staysOpen) SetVisible(false);
  if (combo_->Visible()) {
    combo_->RedrawFrame();
    if (combo_->CanFocus()) combo_->SetFocus();
    combo_->SetMouseCapture(true);
  }
}

void TDropList::ButtonDown(TMessage& message) {
  const POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  const RECT column{itemRight_ + 1, 3, ClientWidth() - 3, ClientHeight() - 3};
  if (scrollbar_->Visible() && PtInRect(&column, p)) {
    // The capture brings the bar's clicks here, so they are passed on in its coordinates: x 110
    // with the bar at 103 becomes 7.
    const LPARAM at = MAKELONG(p.x - scrollbar_->Left(), p.y - scrollbar_->Top());
    SendMessageW(scrollbar_->Handle(), WM_LBUTTONDOWN, message.WParam, at);
    return;
  }
  BackToCombo(true);
  const RECT client = ClientRect();
  // Outside clicks end here without a choice. Inside, the row is the one HotTrack highlighted; the
  // click itself computes none.
  if (PtInRect(&client, p)) Click();
  // A list that stays open keeps the keys, so that Enter and Esc close it.
  if (Visible()) SetMouseCapture(true);
}

// ---- Keys and scrolling

void TDropList::ShowTop(int oldIndex, int oldTop) {
  // Callers may arrive with count - pageSize_, which is negative when the items do not fill a
  // page.
  topIndex_ = std::max(0, topIndex_);
  if (topIndex_ != oldTop || itemIndex_ != oldIndex) Invalidate();
  if (scrollbar_->Visible()) scrollbar_->SetPosition(topIndex_ + 1);
}

void TDropList::PassKeyOn(TMessage& message) {
  const WORD key = WORD(message.WParam);
  if (TWinControl* edit = combo_->EditPart()) {
    // These keys produce no character, so the edit gets them as key presses; other keys go on as
    // characters, or not at all if KeyToChar gives 0.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE) {
      SendMessageW(edit->Handle(), WM_KEYDOWN, key, message.LParam);
    } else if (const BYTE c = KeyToChar(key)) {
      SendMessageW(edit->Handle(), WM_CHAR, c, 0);
    }
  } else if (const BYTE c = KeyToChar(key)) {
    combo_->Perform(WM_CHAR, c, 0);
  }
}

void TDropList::MoveByKey(TMessage& message) {
  // Marks the key as handled, so the focused control does not get it a second time.
  message.Result = 1;
  const int count = Count();
  if (count == 0) {
    Close();
    return;
  }
  const int old = itemIndex_;
  const int oldTop = topIndex_;
  // The wheel can scroll the highlight out of sight; it is brought back into view before the key
  // moves it.
  if (itemIndex_ >= 0 && (itemIndex_ < topIndex_ || RowTop(itemIndex_) >= ClientHeight()))
    topIndex_ = std::min(itemIndex_, count - pageSize_);
  const bool none = itemIndex_ < 0;
  switch (WORD(message.WParam)) {
    case VK_PRIOR:
      // Pages overlap by one row: with 7 rows index 10 goes to 4. Without a highlight the first
      // key picks item 0.
      itemIndex_ = none ? 0 : std::max(0, itemIndex_ + 1 - pageSize_);
      topIndex_ = std::max(0, topIndex_ - pageSize_ + 1);
      break;
    case VK_NEXT:
      itemIndex_ = none ? 0 : std::min(count - 1, itemIndex_ + pageSize_ - 1);
      topIndex_ = std::min(count - pageSize_, topIndex_ + pageSize_ - 1);
      break;
    case VK_END:
      itemIndex_ = count - 1;
      topIndex_ = count - pageSize_;
      break;
    case VK_HOME:
      itemIndex_ = topIndex_ = 0;
      break;
    case VK_UP:
      itemIndex_ = none ? 0 : std::max(0, itemIndex_ - 1);
      if (itemIndex_ < topIndex_) --topIndex_;
      break;
    case VK_DOWN:
      itemIndex_ = none ? 0 : std::min(count - 1, itemIndex_ + 1);
      // Scrolls by one row just when the highlight leaves the page: with top 0 and 7 rows, on
      // reaching index 7.
      if (itemIndex_ - topIndex_ >= pageSize_) ++topIndex_;
      break;
    case VK_RETURN:
    case VK_ESCAPE:
      BackToCombo(false);
      // Enter reports the highlighted item, Esc does not; the list is closed and the capture
      // handed over by then.
      if (message.WParam == VK_RETURN) Click();
      return;
    default:
      PassKeyOn(message);
  }
  ShowTop(old, oldTop);
  if (itemIndex_ != old && OnChanged) OnChanged(this);
}

void TDropList::Scrolled(int code, int position) {
  const int oldTop = topIndex_;
  const int last = Count() - pageSize_;
  switch (code) {
    case SB_LINEUP:
      if (topIndex_ > 0) --topIndex_;
      break;
    case SB_LINEDOWN:
      if (topIndex_ < last) ++topIndex_;
      break;
    case SB_PAGEUP:
      topIndex_ = topIndex_ > pageSize_ - 1 ? topIndex_ - pageSize_ + 1 : 0;
      break;
    case SB_PAGEDOWN:
      // With 7 rows and last 13, top 5 goes to 11 and top 9 stops at 13.
      topIndex_ = topIndex_ + pageSize_ - 1 < last ? topIndex_ + pageSize_ - 1 : last;
      break;
    case SB_TOP:
      topIndex_ = 0;
      break;
    case SB_BOTTOM:
      topIndex_ = last;
      break;
    default:
      // Thumb positions count from 1; one outside the range leaves the top alone.
      if (position > 0 && position - 1 <= last) topIndex_ = position - 1;
  }
  ShowTop(itemIndex_, oldTop);
}

void TDropList::Wheel(int delta) {
  const int oldTop = topIndex_;
  // One row per message, however large the delta; the highlight stays on its item.
  if (delta > 0 && topIndex_ > 0) --topIndex_;
  if (delta <= 0 && topIndex_ < Count() - pageSize_) ++topIndex_;
  ShowTop(itemIndex_, oldTop);
}

void TDropList::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return;
    case WM_MOUSEACTIVATE:
      // A click must not take activation away from the combo's form.
      message.Result = MA_NOACTIVATE;
      return;
    case WM_LBUTTONUP:
      // The press already made the choice, so the release is swallowed.
      return;
    case WM_MOUSEMOVE:
      HotTrack(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      return;
    case WM_LBUTTONDOWN:
      ButtonDown(message);
      return;
    case CN_KEYDOWN:
      MoveByKey(message);
      return;
    case WM_VSCROLL:
      Scrolled(LOWORD(message.WParam), int(message.LParam));
      return;
    case WM_MOUSEWHEEL:
      // The high word is signed; without the cast a downward turn would look like a large upward
      // one.
      Wheel(SHORT(HIWORD(message.WParam)));
      return;
    case CM_FONTCHANGED:
      TCustomControl256::Dispatch(message);
      // Owner-drawn rows keep their set height; otherwise a 13-pixel letter gives 17-pixel rows.
      if (fontSetsItemHeight_ && !ownerDraw_) {
        Canvas()->SetFont(Font());
        itemHeight_ = Canvas()->TextHeight("A") + 4;
        UpdateScrollBar();
        Invalidate();
      }
      return;
    case CM_COLORCHANGED:
      TCustomControl256::Dispatch(message);
      scrollbar_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
      return;
    case WM_DESTROY:
      // The capture is let go while the window still exists.
      if (MouseCapture()) SetMouseCapture(false);
      break;
    default:
      break;
  }
  TCustomControl256::Dispatch(message);
}
