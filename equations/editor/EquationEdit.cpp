/*
 * Keeps a caret and a scroll origin in content coordinates and turns them into window positions,
 * and gives the in-place text box its key routing and frame. The caret setters do not move the
 * system caret, so `UpdateCaret` has to follow them. The system caret exists only while the
 * control has focus, and is made again when its height changes.
 */
#include "equations/editor/EquationEdit.h"

#include <algorithm>

#include "platform/text/Text.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowStyles.h"

namespace {

// Room kept free right of the caret.
constexpr int kCaretMargin = 50;

}  // namespace

TEquationEdit::TEquationEdit(TComponent* owner) : TCustomControl(owner) {}

void TEquationEdit::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
}

void TEquationEdit::SetCaretX(int x) { caretX_ = x; }

void TEquationEdit::SetCaretY(int y) {
  caretY_ = y;
  // The caret is centred on `y`, so the nearer edge limits it: at `y` 20 in a height of 100 the
  // room is 2 * 19 = 38. With no room the height is left alone.
  const int room = 2 * std::min(y - 1, ClientHeight() - y - 1);
  if (room > 0 && caretHeight_ > room) SetCaretHeight(room);
}

void TEquationEdit::SetCaretHeight(int height) {
  if (caretHeight_ == height) return;
  caretHeight_ = height;
  if (hasFocus_) MakeCaret();
}

void TEquationEdit::MakeCaret() {
  if (!HandleAllocated()) return;
  // A new caret starts hidden, hence the `ShowCaret` after it.
  CreateCaret(Handle(), 0, 1, caretHeight_);
  ShowCaret(Handle());
}

void TEquationEdit::ScrollTo(int originX, int originY) {
  const int dx = originX_ - originX, dy = originY_ - originY;
  if (dx == 0 && dy == 0) return;
  originX_ = originX;
  originY_ = originY;
  if (!HandleAllocated()) return;
  if (std::abs(dx) < ClientWidth() && std::abs(dy) < ClientHeight()) {
    ScrollWindow(Handle(), dx, dy, nullptr, nullptr);
  } else {
    Invalidate();
  }
}

void TEquationEdit::UpdateCaret() {
  int originX = originX_;
  // With a client width of 300 and the caret at 400, the origin becomes 150 and the caret shows at
  // 250.
  if (caretX_ - originX > ClientWidth() - kCaretMargin) originX = caretX_ - ClientWidth() + kCaretMargin;
  if (caretX_ < originX) originX = caretX_;
  ScrollTo(std::max(0, originX), originY_);
  // Uses the origin as `ScrollTo` left it, so it must come after the scroll.
  if (hasFocus_) SetCaretPos(caretX_ - originX_, caretY_ - caretHeight_ / 2 - originY_);
}

void TEquationEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_SETFOCUS:
      hasFocus_ = true;
      MakeCaret();
      UpdateCaret();
      break;
    case WM_KILLFOCUS:
      hasFocus_ = false;
      DestroyCaret();
      break;
    default:
      break;
  }
  TCustomControl::Dispatch(message);
}

void TEquationEdit::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
  if (OnPaint) OnPaint(this);
}

TEditEq::TEditEq(TComponent* owner) : TCustomEditW(owner) {}

void TEditEq::SetBorderColor(TColor color) {
  if (borderColor_ == color) return;
  borderColor_ = color;
  Invalidate();
}

void TEditEq::SetPalette(HPALETTE palette) {
  if (palette_ == palette) return;
  palette_ = palette;
  Invalidate();
}

void TEditEq::Dispatch(TMessage& message) {
  // Without a handler the key goes on to the base class.
  if (message.Msg == WM_KEYDOWN && message.WParam == VK_INSERT && OnInsert) {
    OnInsert(this);
    return;
  }
  if (message.Msg == WM_KEYDOWN && (message.WParam == VK_UP || message.WParam == VK_DOWN) && OnRowKey) {
    OnRowKey(WORD(message.WParam));
    return;
  }
  TCustomEditW::Dispatch(message);
}

void TEditEq::Paint() {
  TCustomEditW::Paint();
  RECT rect = ClientRect();
  Canvas()->Brush()->SetColor(clWhite);
  Canvas()->FrameRect(rect);
  InflateRect(&rect, -1, -1);
  Canvas()->FrameRect(rect);
  // Drawn last, since the focus rectangle is combined with the white frame already there.
  Canvas()->DrawFocusRect(ClientRect());
}
