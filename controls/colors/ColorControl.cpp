/*
 * Shows a selected colour as a swatch with a drop arrow and lets the user change it. A press on
 * the arrow, or anywhere in the dropdown style, opens a popup colour table; a press on the swatch
 * becomes a click when it is released inside. TakeFromPopup and MoreColors bring in a new colour,
 * update the recent colours and end in Click. The painting and the mouse capture depend on hot_
 * and pressed_, and popup_ is set from DropDown until PopupGone clears it.
 */
#include "controls/colors/ColorControl.h"

#include "controls/colors/ColorDialog.h"
#include "controls/scheme/ColorScheme.h"
#include "controls/std/KeyHelpers.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/painting/SystemMetrics.h"

namespace {

constexpr int kArrowWidth = 12;

// On a dark back the swatch's outline turns from black to white so that it stays visible.
bool DarkBack(TColor back) { return ColorLuminance(back) < DarkColorLevel; }

}  // namespace

TColorControl::TColorControl(TComponent* owner) : TGraphicControl256(owner), recent_(ModuleRecentColors()) {
  SetBounds(Left(), Top(), 64, 20);
  SetParentColor(false);
  SetColor(clWindow);
}

TColorControl::~TColorControl() { FreePopup(); }

void TColorControl::SetStyle(TColorControlStyle style) {
  if (style_ == style) return;
  style_ = style;
  Invalidate();
}

void TColorControl::SetSelColor(COLORREF color) {
  if (selColor_ == color) return;
  selColor_ = color;
  Invalidate();
}

void TColorControl::SetAnimated(bool animated) {
  if (animated_ == animated) return;
  animated_ = animated;
  Invalidate();
}

void TColorControl::SetPaletteStyle(HPALETTE palette, TColorStyle style) {
  StoreColors(palette, BackColor(), HighColor(), ShadColor());
  colorStyle_ = style;
  Invalidate();
}

void TColorControl::DropDown() {
  // One popup at a time: a second call while it is open does nothing.
  if (popup_ != nullptr) return;
  // With the capture still held here, mouse messages would go on coming to this control instead of
  // the popup.
  if (MouseCapture()) SetMouseCapture(false);
  popup_ = TColorTable::CreatePopup(this, this);
  popup_->SetColorStyle(colorStyle_);
  popup_->SetSelColor(selColor_);
  popup_->SetRecent(recent_);
  popup_->SetPaletteHandle(PaletteHandle());
  popup_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  popup_->SetMoresVisible(moresVisible_);
  const POINT corner = ClientToScreen({0, Height()});
  const int width = popup_->Width();
  const int height = popup_->Height();
  int x = corner.x;
  int y = corner.y;
  // Flips above the control when there is no room below: with corner.y = 1000, a control height of
  // 20, a popup height of 200 and a screen of 1080, y becomes 780 and the popup ends at the
  // control's top.
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = corner.y - Height() - height;
  if (x + width > GetSystemMetrics(SM_CXSCREEN)) x = GetSystemMetrics(SM_CXSCREEN) - width;
  popup_->SetBounds(x, y, width, height);
  popup_->HandleNeeded();
  // Shown without activation, so the window the user is working in stays active.
  ShowWindow(popup_->Handle(), SW_SHOWNOACTIVATE);
  popup_->SetVisible(true);
  // Other handlers run inside this call and may change popup_, so it is not used afterwards.
  DispatchPendingMessages();
  Invalidate();
}

void TColorControl::TakeFromPopup(const TRecentColors& recent, COLORREF color) {
  // Both values are stored before Click, so a handler already reads the new colour.
  recent_ = recent;
  selColor_ = color;
  Invalidate();
  Click();
}

void TColorControl::MoreColors() {
  if (MouseCapture()) SetMouseCapture(false);
  // Sets the current scheme colours before the dialog opens.
  SetCurrentColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  // The dialog works on a copy; when it returns false, the selection and the recent colours stay
  // as they were and no Click follows.
  COLORREF color = selColor_;
  if (!ExecuteColorDialog(Application->Handle(), color, 0)) return;
  selColor_ = color;
  Invalidate();
  recent_.Add(color);
  Click();
}

// Deleting a null popup_ does nothing. The pointer is reset in PopupGone, not here.
void TColorControl::FreePopup() { delete popup_; }

void TColorControl::PopupGone(TColorTable* popup) {
  // A popup other than the current one must not clear the pointer.
  if (popup_ != popup) return;
  popup_ = nullptr;
  Invalidate();
}

void TColorControl::PaintSwatch(HDC dc, RECT swatch) {
  // The swatch moves by a pixel only while the press would still count as a click; dragging off
  // the control moves it back.
  if (pressed_ && hot_) OffsetRect(&swatch, 1, 1);
  FillRectColor(dc, swatch, TColor(selColor_));
  DrawEdgeLines(dc, swatch, DarkBack(BackColor()) ? clWhite : clBlack,
                DarkBack(BackColor()) ? clWhite : clBlack);
}

void TColorControl::PaintArrow(HDC dc, const RECT& part) {
  // The arrow keeps its pressed look for as long as the popup is open.
  DrawDropArrow(dc, part, pressed_ || popup_ != nullptr, Enabled(), !DarkBack(BackColor()));
}

void TColorControl::PaintNormal(HDC dc) {
  const int w = ClientWidth();
  const int h = ClientHeight();
  const RECT swatchPart{0, 0, w - kArrowWidth, h};
  const RECT arrowPart{w - kArrowWidth, 0, w, h};
  const auto lightUp = [&](const RECT& r) {
    VColorGradient(dc, ColorToRGB(GradientColor1()), ColorToRGB(GradientColor2()), r.left, r.top, r.right,
                   r.bottom);
  };
  if (Lit()) lightUp(swatchPart);
  if (pressed_ || Lit()) DrawEdgeLines(dc, swatchPart, ShadColor(), ShadColor());
  // At the default 64 x 20 the swatch is {4, 4, 48, 16} and the arrow part starts at 52.
  PaintSwatch(dc, {4, 4, w - 16, h - 4});
  if (Lit()) lightUp(arrowPart);
  // Starts one pixel to the left, so both parts share a single dividing line.
  if (pressed_ || Lit()) DrawEdgeLines(dc, {arrowPart.left - 1, 0, w, h}, ShadColor(), ShadColor());
  PaintArrow(dc, arrowPart);
}

void TColorControl::PaintDropdown(HDC dc) {
  RECT r = ClientRect();
  FillRectColor(dc, r, Color());
  if (!animated_ || Lit()) {
    DrawSunkenFrame(dc, r, BackColor(), HighColor(), ShadColor());
  } else {
    // An animated control at rest looks flat: two plain rings cover the place where the sunken
    // frame appears once it is lit.
    DrawEdgeLines(dc, r, BackColor(), BackColor());
    InflateRect(&r, -1, -1);
    DrawEdgeLines(dc, r, Color(), Color());
  }
  r = ClientRect();
  InflateRect(&r, -2, -2);
  // At a width of 64 the swatch runs from 2 to 50, and the arrow part follows from 50 to 62.
  r.right -= kArrowWidth;
  PaintSwatch(dc, r);
  const RECT arrowPart{ClientWidth() - 14, 2, ClientWidth() - 2, ClientHeight() - 2};
  VColorGradient(dc, ColorToRGB(HighColor()), ColorToRGB(ShadColor()), arrowPart.left, arrowPart.top,
                 arrowPart.right, arrowPart.bottom);
  const RECT frame{arrowPart.left - 1, arrowPart.top, arrowPart.right, arrowPart.bottom};
  if (pressed_)
    DrawFrame3D(dc, frame, ShadColor(), HighColor());
  else if (!animated_ || Lit())
    DrawFrame3D(dc, frame, HighColor(), ShadColor());
  else
    DrawEdgeLines(dc, frame, BackColor(), BackColor());
  PaintArrow(dc, arrowPart);
}

void TColorControl::Paint() {
  const HDC dc = Canvas()->Handle();
  if (!Enabled()) {
    // A disabled control shows this frame alone, without the swatch or the arrow.
    DrawFrame3D(dc, ClientRect(), ShadColor(), HighColor());
    return;
  }
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  if (style_ == ccsNormal)
    PaintNormal(dc);
  else
    PaintDropdown(dc);
}

void TColorControl::MouseMoved(POINT p) {
  const RECT client = ClientRect();
  const bool hot = PtInRect(&client, p) != FALSE;
  if (hot == hot_) return;
  hot_ = hot;
  // The capture lets the control see the mouse leave; without it the control would stay lit.
  // During a press the capture is left alone, so the release still arrives here.
  if (!pressed_) SetMouseCapture(hot);
  Invalidate();
}

void TColorControl::Dispatch(TMessage& message) {
  const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      TGraphicControl256::Dispatch(message);
      MouseMoved(point);
      return;
    case WM_LBUTTONDOWN:
      if (style_ == ccsDropdown || point.x >= ClientWidth() - kArrowWidth) {
        // Both flags are cleared first, because the matching release need not reach this control
        // once the popup is open.
        pressed_ = false;
        hot_ = false;
        DropDown();
        return;
      }
      pressed_ = true;
      SetMouseCapture(true);
      Invalidate();
      return;
    case WM_LBUTTONUP: {
      SetMouseCapture(false);
      // The capture is gone, so hot_ starts over; the next move over the control sets both again.
      hot_ = false;
      const RECT client = ClientRect();
      // Read before pressed_ is cleared: a click needs both the press and the release inside the
      // control.
      const bool click = pressed_ && PtInRect(&client, point);
      pressed_ = false;
      Invalidate();
      // Comes last, so the handler finds the control back at rest.
      if (click) Click();
      return;
    }
    case CM_ENABLEDCHANGED:
    case CM_FOCUSCHANGED:
      TGraphicControl256::Dispatch(message);
      Invalidate();
      return;
    default:
      break;
  }
  TGraphicControl256::Dispatch(message);
}
