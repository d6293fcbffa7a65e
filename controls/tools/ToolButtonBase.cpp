/*
 * Turns mouse messages into the hot, pressed and down states of a button and paints from them.
 * Buttons of a group hold no list of each other: the one that changes broadcasts CM_BUTTONPRESSED
 * through the parent, and Dispatch hands it to ButtonPressed in the receivers. Colours come from a
 * TAdvPanel parent whenever CM_COLORCHANGED arrives. A divider takes no part in mouse handling or
 * groups.
 */
#include "controls/tools/ToolButtonBase.h"

#include "controls/style/StylePainter.h"
#include "controls/tools/AdvPanel.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"

TToolButtonBase::TToolButtonBase(TComponent* owner) : TGraphicControl256(owner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csSetCaption});
  SetBounds(Left(), Top(), 20, 20);
}

// A button without a group is forced up here. In a group without AllowAllUp a down button returns
// early, so only another button's broadcast can raise it; a second click on it changes nothing.
void TToolButtonBase::SetDown(bool down) {
  if (style_ == tsDivider) return;
  if (groupIndex_ == 0) down = false;
  if (down == down_ || (down_ && !allowAllUp_)) return;
  down_ = down;
  Invalidate();
  if (down_) ReleaseGroup();
}

void TToolButtonBase::SetGroupIndex(int groupIndex) {
  if (groupIndex_ == groupIndex) return;
  groupIndex_ = groupIndex;
  ReleaseGroup();
}

void TToolButtonBase::SetAllowAllUp(bool allowAllUp) {
  if (allowAllUp_ == allowAllUp) return;
  allowAllUp_ = allowAllUp;
  ReleaseGroup();
}

// Also sent when the group index or AllowAllUp changes, so that the others of the group take the
// setting over. The broadcast comes back to the sender as well, which ButtonPressed ignores.
void TToolButtonBase::ReleaseGroup() {
  if (style_ == tsDivider || groupIndex_ == 0 || Parent() == nullptr) return;
  TMessage message{CM_BUTTONPRESSED, WPARAM(groupIndex_), LPARAM(this), 0};
  Parent()->Broadcast(message);
}

void TToolButtonBase::ButtonPressed(const TMessage& message) {
  auto sender = reinterpret_cast<TToolButtonBase*>(message.LParam);
  if (int(message.WParam) != groupIndex_ || style_ == tsDivider || sender == this) return;
  // Only a sender that is down raises the others; one that is up merely passes on its AllowAllUp.
  // The field is cleared directly because SetDown would refuse without AllowAllUp.
  if (down_ && sender->down_) {
    down_ = false;
    Invalidate();
  }
  allowAllUp_ = sender->allowAllUp_;
}

void TToolButtonBase::SetImageIndex(int index) {
  imageIndex_ = index;
  Invalidate();
}

void TToolButtonBase::SetStyle(TToolBoxType style) {
  style_ = style;
  Invalidate();
}

void TToolButtonBase::SetFlat(bool flat) {
  flat_ = flat;
  Invalidate();
}

void TToolButtonBase::TakeParentScheme() {
  auto panel = dynamic_cast<TAdvPanel*>(Parent());
  if (!parentScheme_ || panel == nullptr) return;
  StoreColors(panel->PaletteHandle(), panel->BackColor(), panel->HighColor(), panel->ShadColor());
  StorePalette(panel->Palette());
}

void TToolButtonBase::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_BUTTONPRESSED:
      ButtonPressed(message);
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      return;
    case CM_COLORCHANGED:
      TakeParentScheme();
      break;
    default:
      break;
  }
  TGraphicControl256::Dispatch(message);
}

void TToolButtonBase::MouseMove(TShiftState shift, int x, int y) {
  if (style_ == tsDivider) return;
  const bool hot = x >= 0 && y >= 0 && x < Width() && y < Height();
  if (hot != hot_) {
    hot_ = hot;
    Invalidate();
  }
  // The capture is taken as soon as the mouse is over the button, so that the move which leaves it
  // still arrives here and clears hot_. A pressed button keeps the capture outside its bounds too.
  SetMouseCapture(hot_ || pressed_);
  TGraphicControl256::MouseMove(shift, x, y);
}

void TToolButtonBase::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (style_ == tsDivider) return;
  if (button == mbLeft) {
    pressed_ = true;
    SetMouseCapture(true);
    Invalidate();
  }
  TGraphicControl256::MouseDown(button, shift, x, y);
}

void TToolButtonBase::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (style_ == tsDivider) return;
  if (pressed_) {
    SetMouseCapture(false);
    // A release outside the button cancels the click. Within it the toggle comes first, so that a
    // click handler reads the new Down.
    if (hot_) {
      if (groupIndex_ != 0) SetDown(!down_);
      Click();
    }
    pressed_ = false;
    hot_ = false;
    Invalidate();
  }
  TGraphicControl256::MouseUp(button, shift, x, y);
}

void TToolButtonBase::Paint() {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  const RECT client{0, 0, Width(), Height()};
  // Dragging off a pressed button shows it raised again, while a button that is down stays sunk
  // wherever the mouse is.
  const bool sunk = (pressed_ && hot_) || down_;
  if (sunk) {
    const COLORREF a = ChangeColorLight(ColorToRGB(GradientColor1()), -20);
    const COLORREF b = ChangeColorLight(ColorToRGB(GradientColor2()), -40);
    if (!down_ || hot_) {
      VColorGradient(dc, b, a, client.left, client.top, client.right, client.bottom);
    } else {
      VerticalGradient(dc, b, a, b, client.left, client.top, client.right, client.bottom, 50);
    }
  } else if (hot_) {
    VColorGradient(dc, ColorToRGB(GradientColor1()), ColorToRGB(GradientColor2()), client.left, client.top,
                   client.right, client.bottom);
  }
  const bool designing = ComponentState().Contains(csDesigning);
  if (style_ == tsDivider) {
    // The divider is a shadow line with a light line to its right: at a width of 20 they stand at
    // x 10 and 11.
    const int x = Width() / 2;
    FillRectColor(dc, {x, 0, x + 1, Height()}, ShadColor());
    FillRectColor(dc, {x + 1, 0, x + 2, Height()}, HighColor());
    // In the designer the divider goes on to the frame below, which shows its bounds.
    if (!designing) return;
  } else {
    const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
    const int offset = sunk ? 1 : 0;
    if (HasImage()) {
      DrawImage(*canvas, offset);
    } else {
      canvas->Font()->Assign(Font());
      canvas->Brush()->SetStyle(bsClear);
      DrawCaption(*canvas, client);
    }
  }
  if (designing || hot_ || down_) {
    HBRUSH frame = CreateSolidBrush(ColorToRGB(ShadColor()));
    FrameRect(canvas->Handle(), &client, frame);
    DeleteObject(frame);
  }
}
