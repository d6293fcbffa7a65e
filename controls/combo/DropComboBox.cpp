/*
 * Runs the closed combo and its exchange with the list. A click or the Down key opens the list
 * through DropDown, and the list hands a choice back through ListClick. The combo's itemIndex_ is
 * the choice, while the list keeps its own index as a highlight that follows the mouse, so closing
 * without choosing changes nothing here. Mouse capture passes between the two: the combo holds it
 * while hovered, the list while open. Paint draws the whole combo at rest; RedrawFrame redraws
 * just the border and button for the hover and open looks.
 */
#include "controls/combo/DropComboBox.h"

#include <algorithm>

#include "controls/scheme/ColorScheme.h"
#include "controls/std/KeyHelpers.h"
#include "controls/style/StylePainter.h"
#include "graphics/device/ColorGradients.h"
#include "platform/windows/input/VirtualKeys.h"

namespace {

constexpr TColor kDisabledArrow = 0x808080;

void Ring(HDC dc, const RECT& rect, TColor color) { DrawEdgeLines(dc, rect, color, color); }

void BottomLine(HDC dc, const RECT& client, TColor color) {
  FillRectColor(dc, {client.left, client.bottom - 1, client.right, client.bottom}, color);
}

}  // namespace

TDropComboBox::TDropComboBox(TComponent* owner) : TCustomControl256(owner), list_(new TDropList(this, this)) {
  SetBounds(Left(), Top(), 120, 18);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  list_->OnClick = [this](TPersistent*) { ListClick(); };
}

TDropComboBox::~TDropComboBox() = default;

// ---- Properties

void TDropComboBox::SetStyle(TAdvComboBoxStyle style) {
  style_ = style;
  if (style == acsDropDownList) {
    // The edit goes away with its text, and the button comes back, even if NoButton had been set
    // for the edit style.
    delete editPart_;
    editPart_ = nullptr;
    noButton_ = false;
  } else if (editPart_ == nullptr) {
    // Made just once: setting acsDropDown again keeps the present edit and what was typed in it.
    editPart_ = MakeEditPart();
    editPart_->OnEnter = [this](TPersistent*) { Invalidate(); };
    editPart_->OnExit = [this](TPersistent*) {
      Invalidate();
      // The focus was in the edit, so the combo runs its own focus-loss handling here to release
      // the capture and close an open list.
      Perform(WM_KILLFOCUS);
    };
    editPart_->OnKeyDown = [this](TPersistent*, WORD& key, TShiftState shift) { EditKeyDown(key, shift); };
    editPart_->OnKeyUp = [this](TPersistent*, WORD& key, TShiftState shift) {
      if (OnKeyUp) OnKeyUp(this, key, shift);
    };
    editPart_->OnKeyPress = [this](TPersistent*, char& key) {
      if (OnKeyPress) OnKeyPress(this, key);
    };
    PlaceEdit();
    editPart_->SetVisible(true);
  }
  Invalidate();
}

void TDropComboBox::SetItemIndex(int index) {
  // With three items 7 becomes 2; with no items the upper bound is -1, so every index becomes -1.
  index = std::clamp(index, -1, ItemCount() - 1);
  if (index == itemIndex_) return;
  itemIndex_ = index;
  list_->SetItemIndex(index);
  if (editPart_ != nullptr) {
    ShowItemInEdit(index);
  } else {
    Invalidate();
  }
  Change();
}

void TDropComboBox::SetFlat(bool flat) {
  flat_ = flat;
  if (flat) SetColor(BackColor());
  Invalidate();
}

void TDropComboBox::SetNoButton(bool noButton) {
  noButton_ = noButton;
  PlaceEdit();
  Invalidate();
}

void TDropComboBox::SetButtonWidth(int width) {
  // The list's scroll bar takes the same width as the button; 30 is cut to 24.
  buttonWidth_ = std::clamp(width, 12, 24);
  list_->SetScrollWidth(buttonWidth_);
  PlaceEdit();
  Invalidate();
}

void TDropComboBox::SetHasBorder(bool hasBorder) {
  hasBorder_ = hasBorder;
  PlaceEdit();
  Invalidate();
}

void TDropComboBox::SetAnimated(bool animated) {
  animated_ = animated;
  // DrawAnimatedBorder draws nothing while hasBorder_ is set, so the fixed border has to go.
  if (animated) hasBorder_ = false;
  PlaceEdit();
  Invalidate();
}

void TDropComboBox::SetCtl3D(bool ctl3D) {
  ctl3D_ = ctl3D;
  Invalidate();
}

int TDropComboBox::TextHeightOfA() {
  Canvas()->SetFont(Font());
  return Canvas()->TextHeight("A");
}

void TDropComboBox::SetItemHeight(int height) {
  if (height == 0) height = TextHeightOfA();
  // The flag comes first because the list ignores a height while it is not owner-drawn.
  list_->SetOwnerDraw(true);
  list_->SetItemHeight(height);
}

void TDropComboBox::SetOnDrawItem(TDrawItemEvent handler) {
  OnDrawItem = handler;
  list_->OnDrawItem = handler;
  // Read before the mode changes and put back afterwards; without a handler the list ignores the
  // second call.
  const int height = list_->ItemHeight();
  list_->SetOwnerDraw(bool(handler));
  list_->SetItemHeight(height);
}

void TDropComboBox::SetBounds(int left, int top, int width, int height) {
  TCustomControl256::SetBounds(left, top, width, height);
  PlaceEdit();
}

void TDropComboBox::PlaceEdit() {
  if (editPart_ == nullptr) return;
  // The edit keeps clear of the border and the button: at 120 by 18 with a border and a 14-pixel
  // button it gets 102 by 14.
  const int inset = hasBorder_ || animated_ ? 2 : 1;
  const int width = Width() - 2 * inset - (noButton_ ? 0 : buttonWidth_);
  editPart_->SetBounds(inset, inset, width, Height() - 2 * inset);
}

void TDropComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TDropComboBox::ItemsChange() {
  // The number of items decides whether the list needs a scroll bar; this also scrolls the list
  // back to its top.
  list_->UpdateScrollBar();
  Invalidate();
}

// ---- Dropping down and choosing

void TDropComboBox::DropDown() {
  if (list_->Visible()) return;
  list_->SetFont(Font());
  const POINT origin = ClientToScreen({0, 0});
  const int rowHeight = list_->ItemHeight() > 0 ? list_->ItemHeight() : 16;
  // The 6 is the list's 3-pixel margin above and below. With 16-pixel rows 120 becomes 7 * 16 + 6
  // = 118, which is stored and stays 118 on the next opening.
  listHeight_ = rowHeight * ((listHeight_ - 6) / rowHeight) + 6;
  const int count = ItemCount();
  // Three 16-pixel rows need just 54 pixels; longer lists stop at listHeight_ and scroll, and an
  // empty one opens at full height.
  const int height = std::min(count > 0 ? count * rowHeight + 6 : listHeight_, listHeight_);
  const int width = defaultWidth_ ? Width() : listWidth_;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // A 120-pixel list starting at 1850 on a 1920-pixel screen moves to 1800; one wider than the
  // screen starts at 0.
  const int x = std::max(0, origin.x + width > screenWidth ? screenWidth - width : origin.x);
  const int y = origin.y + height > screenHeight ? origin.y - height : origin.y + Height();
  list_->SetBounds(x, y, width, height);
  list_->HandleNeeded();
  list_->Scrollbar()->SetRelativeControl(list_);
  // Needs the bounds set above, since the rows per page come from the list's client height.
  list_->UpdateScrollBar();
  list_->SetVisible(true);
  // The list ignores an index it already has. Going through -1 makes it apply the choice again and
  // scroll to it, after UpdateScrollBar went back to the top.
  list_->SetItemIndex(-1);
  list_->SetItemIndex(itemIndex_);
  if (MouseCapture()) SetMouseCapture(false);
  SetWindowPos(list_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // With the capture the list also receives clicks outside its window, which is how such a click
  // closes it.
  list_->SetMouseCapture(true);
  // Waiting paint messages run first: Paint draws the button at rest and would wipe out the open
  // look drawn next.
  DispatchPendingMessages();
  RedrawFrame();
}

void TDropComboBox::CloseUp() {
  list_->Close();
  Invalidate();
}

void TDropComboBox::ListClick() {
  const int index = list_->ItemIndex();
  // Choosing the current item again raises no OnClick.
  if (index == itemIndex_) return;
  itemIndex_ = index;
  if (editPart_ != nullptr) ShowItemInEdit(index);
  Invalidate();
  if (OnClick) {
    // The list gave the combo the capture before this click; it is released so that a handler
    // opening another window does not run with the mouse still held here.
    if (Visible() && MouseCapture()) SetMouseCapture(false);
    OnClick(this);
    return;
  }
  if (Visible()) SetMouseCapture(true);
  if (CanFocus()) SetFocus();
}

// ---- Keys

bool TDropComboBox::ComboKey(WORD key) {
  // Down opens the list whatever AutoNext says; the other keys count only with AutoNext on.
  if (key == VK_DOWN) {
    DropDown();
    return true;
  }
  if (!autoNext_) return false;
  if (key == VK_RETURN || key == VK_NEXT) {
    SendToTopParent(this, CM_DIALOGKEY, VK_TAB, 0);
    return true;
  }
  if (key == VK_PRIOR || key == VK_UP) {
    SendToTopParent(this, CM_DIALOGKEY, VK_UP, 0);
    return true;
  }
  return false;
}

void TDropComboBox::EditKeyDown(WORD& key, TShiftState shift) {
  // The result is not used, so OnKeyDown sees even a key that opened the list.
  ComboKey(key);
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

// ---- Painting

RECT TDropComboBox::ButtonRect() const {
  const RECT client = ClientRect();
  // A 120 by 18 client with a 14-pixel button gives 104 to 118 across and 2 to 16 down.
  return {client.right - buttonWidth_ - 2, client.top + 2, client.right - 2, client.bottom - 2};
}

void TDropComboBox::DrawButton(HDC dc, bool pressed) {
  const RECT r = ButtonRect();
  const bool open = list_->Visible();
  // Pointer over the button, list closed: just the frame changes, and the face and arrow from the
  // last Paint remain.
  if (pressed && !open) {
    DrawDoubleFrame3D(dc, r, BackColor(), ShadColor(), HighColor());
    return;
  }
  if (flat_) {
    FillRectColor(dc, r, BackColor());
  } else {
    VerticalGradient(dc, ColorToRGB(HighColor()), ColorToRGB(BackColor()), ColorToRGB(ShadColor()), r.left,
                     r.top, r.right, r.bottom, 60);
  }
  if (pressed) {
    DrawDoubleFrame3D(dc, r, BackColor(), HighColor(), ShadColor());
  } else if (!animated_) {
    DrawDoubleFrame3D(dc, r, BackColor(), ShadColor(), HighColor());
  }
  const TColor arrow = !Enabled() ? kDisabledArrow : IsDark(BackColor()) ? clWhite : clBlack;
  // The arrow sits one pixel lower while the list is open. Its 8 by 4 box is centred, 3 pixels in
  // and 5 down on a 14-pixel square.
  const int shift = pressed ? 1 : 0;
  DrawArrow(dc, r.left + (r.right - r.left - 8) / 2, r.top + (r.bottom - r.top - 4) / 2 + shift, arrow,
            kArrowDown);
}

void TDropComboBox::DrawAnimatedBorder(HDC dc, bool hover) {
  if (!animated_ || hasBorder_) return;
  const RECT client = ClientRect();
  const bool idle = !hover && !list_->Visible() && !EditPartFocused();
  if (!idle) {
    DrawDoubleFrame3D(dc, client, BackColor(), HighColor(), ShadColor());
    return;
  }
  // Idle covers both outer pixel rings, because RedrawFrame paints no background that would remove
  // the active frame.
  DrawRectOutline(dc, client.left, client.top, client.right - 1, client.bottom - 1, 1, BackColor());
  if (flat_) BottomLine(dc, client, ShadColor());
  Ring(dc, {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1}, Color());
}

void TDropComboBox::RedrawFrame() {
  // Asking for the handle could create the window just to draw on it.
  if (!HandleAllocated()) return;
  const HDC dc = GetDC(Handle());
  {
    // The inner block ends the palette object's life before the DC is released.
    const TRealizedPalette selectedPalette(dc, PaletteHandle());
    DrawAnimatedBorder(dc, hover_);
    if (!noButton_) DrawButton(dc, hover_ || list_->Visible());
  }
  ReleaseDC(Handle(), dc);
}

void TDropComboBox::DrawSelectedItem(HDC dc) {
  const RECT client = ClientRect();
  const RECT rect{client.left + 2, client.top + 2, client.right - buttonWidth_ - 2, client.bottom - 2};
  if (ItemCount() > 0 && itemIndex_ >= 0) {
    if (OnDrawItem) {
      OnDrawItem(this, itemIndex_, rect, Enabled() ? TOwnerDrawState{} : TOwnerDrawState{odDisabled});
    } else {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, ColorToRGB(Font()->Color()));
      DrawItemText(dc, itemIndex_, rect);
    }
  }
  // The focus rectangle is drawn by XOR, so it relies on the background having been filled in the
  // same paint.
  if (Focused()) DrawFocusRect(dc, &rect);
}

void TDropComboBox::PaintBackground() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

void TDropComboBox::Paint() {
  Canvas()->SetFont(Font());
  PaintBackground();
  const HDC dc = Canvas()->Handle();
  const TRealizedPalette selectedPalette(dc, PaletteHandle());
  if (editPart_ == nullptr) DrawSelectedItem(dc);
  const RECT client = ClientRect();
  if (ctl3D_) {
    if (animated_) {
      DrawAnimatedBorder(dc, hover_);
    } else if (hasBorder_) {
      DrawSunkenFrame(dc, client, BackColor(), HighColor(), ShadColor());
    } else {
      Ring(dc, client, BackColor());
    }
  } else if (hasBorder_) {
    Ring(dc, client, ShadColor());
  }
  if (!noButton_) DrawButton(dc, false);
  if (flat_ && !hasBorder_) BottomLine(dc, client, ShadColor());
  // The button was just drawn at rest, so the flag must agree; the next move inside then counts as
  // a change and brings the hover look back.
  hover_ = false;
}

// ---- Messages

void TDropComboBox::Hover(int x, int y) {
  if (list_->Visible()) return;
  RECT hot = ClientRect();
  // With an edit just the button strip is hot: from 104 on for a width of 120 and a 14-pixel
  // button.
  if (editPart_ != nullptr) hot.left = hot.right - buttonWidth_ - 2;
  // Holding the capture while the pointer is inside lets the combo see the move that leaves it and
  // end the hover look.
  const bool inside = PtInRect(&hot, POINT{x, y}) != FALSE;
  // The capture a closing list handed over is let go as soon as the pointer
  // shows it is elsewhere, or the next click anywhere would open the list.
  if (MouseCapture() != inside) SetMouseCapture(inside);
  if (inside == hover_) return;
  hover_ = inside;
  RedrawFrame();
}

void TDropComboBox::ColorsChanged() {
  // The combo's own colour is settled first, because the list copies it on the next line.
  if (flat_) SetColor(BackColor());
  list_->SetColor(Color());
  list_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TDropComboBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing beforehand would just flicker.
      message.Result = 1;
      return;
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return;
    case WM_MOUSEMOVE:
      TCustomControl256::Dispatch(message);
      Hover(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      return;
    case WM_LBUTTONDOWN:
      TCustomControl256::Dispatch(message);
      // Focus comes before opening: passing it on to the edit sends the combo WM_KILLFOCUS, which
      // would close a list already shown.
      if (CanFocus()) SetFocus();
      DropDown();
      return;
    case WM_KEYDOWN:
      if (ComboKey(WORD(message.WParam))) return;
      break;
    case WM_SETFOCUS:
      TCustomControl256::Dispatch(message);
      Invalidate();
      if (editPart_ != nullptr && editPart_->CanFocus()) editPart_->SetFocus();
      return;
    case WM_KILLFOCUS:
      TCustomControl256::Dispatch(message);
      if (MouseCapture()) SetMouseCapture(false);
      Invalidate();
      // WParam is the window gaining the focus; the list itself may take it without being closed.
      if (list_->Visible() && HWND(message.WParam) != list_->Handle()) CloseUp();
      return;
    case CM_COLORCHANGED:
      TCustomControl256::Dispatch(message);
      ColorsChanged();
      return;
    default:
      break;
  }
  TCustomControl256::Dispatch(message);
}
