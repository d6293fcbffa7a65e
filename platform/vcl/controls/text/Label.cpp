/*
 * Draws a caption on the parent and can size the label to fit it. Paint and AdjustBounds both go
 * through DoDrawText with the same TextFlags, so measured and drawn text agree. Changes of
 * caption, font, wrapping or accelerator display measure again; alignment and layout just repaint.
 * Dispatch also turns the caption's accelerator key into a focus change.
 */
#include "platform/vcl/controls/text/Label.h"

#include "platform/base/TextCodec.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ShortCuts.h"
#include "platform/windows/WinUser.h"

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  if (layout_ == layout) return;
  layout_ = layout;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool transparent) {
  // There is no field for transparency; the lack of csOpaque in the control style is the state.
  SetControlStyle(transparent ? ControlStyle().Exclude(csOpaque) : ControlStyle().Include(csOpaque));
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TCustomLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  AdjustBounds();
  Invalidate();
}

UINT TCustomLabel::TextFlags() const {
  // Indexed by TAlignment, so the order must match that enum.
  static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT flags = DT_EXPANDTABS | kAlign[alignment_];
  if (wordWrap_) flags |= DT_WORDBREAK;
  return flags;
}

void TCustomLabel::DoDrawText(RECT& rect, UINT flags) {
  std::string text = Caption();
  // An empty caption is measured as a space to get the height of a line. A lone "&" would count as
  // a prefix and show nothing, so it gets a space too.
  if (((flags & DT_CALCRECT) && text.empty()) || (showAccelChar_ && text == "&")) text += ' ';
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect, flags);
}

void TCustomLabel::AdjustBounds() {
  // While loading, properties are still being set, so measuring would use half-read values.
  if (!autoSize_ || ComponentState().Contains(csLoading)) return;
  TCanvas* canvas = Canvas();
  HDC screen = 0;
  if (!canvas->HandleAllocated()) {
    // Measuring needs a device context even when the label is not being painted, so the screen's
    // is borrowed, then taken off the canvas before release.
    screen = GetDC(0);
    canvas->SetHandle(screen);
  }
  // Starts from the present width because wrapped text is broken to fit it.
  RECT rect = ClientRect();
  DoDrawText(rect, TextFlags() | DT_CALCRECT);
  if (screen != 0) {
    canvas->SetHandle(0);
    ReleaseDC(0, screen);
  }
  int left = Left();
  // Keeps the right edge in place: at left 10 and width 65, text 40 wide moves left to 35, and the
  // edge stays at 75.
  if (alignment_ == taRightJustify && !wordWrap_) left += Width() - rect.right;
  SetBounds(left, Top(), rect.right, rect.bottom);
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  RECT rect = ClientRect();
  if (!Transparent()) {
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
  }
  canvas->Brush()->SetStyle(bsClear);
  if (layout_ != tlTop) {
    RECT measured = rect;
    DoDrawText(measured, TextFlags() | DT_CALCRECT);
    // With a height of 41 and text 13 high, 28 is spare: the text starts at 28 for tlBottom and 14
    // for tlCenter.
    const int spare = rect.bottom - measured.bottom;
    rect.top += layout_ == tlBottom ? spare : spare / 2;
  }
  DoDrawText(rect, TextFlags());
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
  // Asks to be told when the control is destroyed, so that Notification can clear the pointer.
  if (control != nullptr) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

std::u16string TCustomLabel::AccelCaption() const { return AnsiTextCodec().Widen(Caption()); }

void TCustomLabel::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGCHAR) {
    if (focusControl_ != nullptr && Enabled() && showAccelChar_ &&
        IsAccel(WORD(message.WParam), AccelCaption()) && focusControl_->CanFocus()) {
      focusControl_->SetFocus();
      // Marks the key as taken; if a condition fails, Result is left as it was.
      message.Result = 1;
    }
    return;
  }
  TGraphicControl::Dispatch(message);
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED) {
    AdjustBounds();
    Invalidate();
  }
}
