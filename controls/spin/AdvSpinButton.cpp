/*
 * Turns a mouse press into spin events and paints the two halves. Dispatch hands a button-down to
 * Press, which fires one event, starts the repeat timer and takes the mouse capture; each timer
 * tick then fires again until Release. The field repeat_ ties these together: it names the event
 * being repeated, picks the half painted as pressed and lets timer ticks through.
 */
#include "controls/spin/AdvSpinButton.h"

#include "controls/spin/AdvSpinEdit.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatInterval = 100;
constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 5;

// Rows 1 to 3 of the 7 x 5 arrow hold 1, 3 and 5 pixels, centred; drawn
// upside down for the decrease arrow.
void DrawSpinArrow(HDC dc, int x, int y, TSpinEvent event, TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  for (int row = 1; row <= 3; ++row) {
    const int half = row - 1;
    // For the decrease arrow the rows are mirrored: row 1, the single pixel, goes to 5 - 1 - 1 = 3
    // and row 3, the widest, to 1, so the tip points down.
    const int drawnRow = event == seIncrease ? row : kArrowHeight - 1 - row;
    for (int column = 3 - half; column <= 3 + half; ++column) SetPixel(dc, x + column, y + drawnRow, rgb);
  }
}

}  // namespace

TAdvSpinButton::TAdvSpinButton(TComponent* owner) : TCustomControl256(owner) { SetBounds(0, 0, 20, 25); }

TAdvSpinButton::~TAdvSpinButton() { StopRepeat(); }

void TAdvSpinButton::SetFlatLook(bool flat) {
  if (flat_ == flat) return;
  flat_ = flat;
  Invalidate();
}

void TAdvSpinButton::Fire(TSpinEvent event) {
  if (OnEvent) OnEvent(this, event);
}

RECT TAdvSpinButton::UpperHalf() const { return {0, 0, ClientWidth(), ClientHeight() / 2}; }

// Measured from the bottom so both halves are equally high. With a height of 25 the upper half is
// 0 to 12 and the lower 13 to 25; row 12 stays background, and Press counts it as a decrease.
RECT TAdvSpinButton::LowerHalf() const {
  return {0, ClientHeight() - ClientHeight() / 2, ClientWidth(), ClientHeight()};
}

void TAdvSpinButton::PaintHalf(const RECT& half, TSpinEvent event, bool pressed) {
  const HDC dc = Canvas()->Handle();
  const int shift = pressed ? 1 : 0;
  const int x = half.left + (half.right - half.left - kArrowWidth) / 2 + shift;
  const int y = half.top + (half.bottom - half.top - kArrowHeight) / 2 + shift;
  DrawSpinArrow(dc, x, y, event, IsDark(BackColor()) ? clWhite : clBlack);
  if (edit_ != nullptr && edit_->Flat()) return;
  RECT inner = half;
  // The raised look takes two nested frames, the second one pixel further in. Swapping the light
  // and dark colours makes the same frames look sunken.
  if (!flat_) {
    DrawEdgeLines(dc, inner, pressed ? clBlack : BackColor(), pressed ? BackColor() : clBlack);
    InflateRect(&inner, -1, -1);
  }
  DrawEdgeLines(dc, inner, pressed ? ShadColor() : HighColor(), pressed ? HighColor() : ShadColor());
}

void TAdvSpinButton::Paint() {
  const HDC dc = Canvas()->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  FillRectColor(dc, ClientRect(), BackColor());
  PaintHalf(UpperHalf(), seIncrease, repeat_ == seIncrease);
  PaintHalf(LowerHalf(), seDecrease, repeat_ == seDecrease);
}

void TAdvSpinButton::Press(POINT point) {
  if (edit_ != nullptr && edit_->CanFocus() && !edit_->Focused()) edit_->SetFocus();
  const RECT upper = UpperHalf();
  const TSpinEvent event = PtInRect(&upper, point) ? seIncrease : seDecrease;
  // Set before the repaint, so the half already looks pressed while the event's handler runs.
  repeat_ = event;
  Repaint();
  Fire(event);
  SetTimer(Handle(), kRepeatTimer, kRepeatInterval, nullptr);
  // With the capture, the button-up and any move outside the button still arrive here and can end
  // the repeat.
  SetCapture(Handle());
  if (edit_ != nullptr) edit_->Invalidate();
}

void TAdvSpinButton::StopRepeat() {
  // Asking for Handle() would create a window that does not exist yet, hence the test first; the
  // destructor comes through here too.
  if (HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
  repeat_ = kNone;
}

void TAdvSpinButton::Release() {
  StopRepeat();
  Invalidate();
  if (GetCapture() == Handle()) ReleaseCapture();
  // The edit's hot border depends on whether this button holds the capture, so it is repainted
  // once that has ended.
  if (edit_ != nullptr) edit_->Invalidate();
}

void TAdvSpinButton::Dispatch(TMessage& message) {
  const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      TCustomControl256::Dispatch(message);
      Press(point);
      return;
    case WM_LBUTTONUP:
      TCustomControl256::Dispatch(message);
      Release();
      return;
    case WM_MOUSEMOVE: {
      TCustomControl256::Dispatch(message);
      const RECT client = ClientRect();
      // Leaving the button ends the repeat for good: moving back in does not resume it, only a new
      // press does.
      if (!PtInRect(&client, point) && GetCapture() == Handle()) Release();
      return;
    }
    case WM_TIMER:
      // A tick already queued can still arrive after KillTimer; repeat_ is kNone by then, so it
      // fires nothing.
      if (message.WParam == kRepeatTimer && repeat_ != kNone) Fire(TSpinEvent(repeat_));
      return;
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}
