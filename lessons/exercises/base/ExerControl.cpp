/*
 * Gives exercises their painting, scrolling and resizing. With an owner-drawn background, Paint
 * builds the picture in the back buffer and copies it to the screen in one step; otherwise it
 * fills with the control's colour and draws directly. Size and visibility messages keep the buffer
 * fitting the client area, then derived classes lay out again through the virtual methods.
 */
#include "lessons/exercises/base/ExerControl.h"

#include <cstdlib>

#include "platform/windows/painting/Painting.h"

TExerControl::TExerControl(TComponent* owner) : TCustomControl256(owner) {}

TExerControl::~TExerControl() = default;

void TExerControl::SetOwnerDrawBackground(bool ownerDraw) {
  if (ownerDrawBackground_ == ownerDraw) return;
  ownerDrawBackground_ = ownerDraw;
  if (ownerDraw) {
    ResizeBuffer();
  } else {
    buffer_.reset();
  }
  Invalidate();
}

void TExerControl::SetEnableUpdate(bool enable) {
  if (enableUpdate_ == enable) return;
  enableUpdate_ = enable;
  if (enable) Relayout();
}

void TExerControl::SetScrollbar(TAdvScrollbar* scrollbar) {
  scrollbar_ = scrollbar;
  UpdateScrollbar();
}

void TExerControl::ResizeBuffer() {
  if (!buffer_) buffer_ = std::make_unique<TBitmap>();
  buffer_->SetPixelFormat(pf24bit);
  buffer_->SetSize(ClientWidth(), ClientHeight());
}

void TExerControl::DoChanged() {
  if (OnChanged) OnChanged(this);
}

void TExerControl::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  // Keeps painting off the child fields and overlapping siblings.
  params.Style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

void TExerControl::Paint() {
  if (ownerDrawBackground_ && OnDrawBackground && buffer_) {
    TCanvas* back = buffer_->Canvas();
    OnDrawBackground(this, back);
    DrawContent(back);
    if (OnAfterDrawBackground) OnAfterDrawBackground(this, back);
    Canvas()->Draw(0, 0, buffer_.get());
    return;
  }
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
  DrawContent(Canvas());
}

void TExerControl::PaintFieldBackground(const TControl& field, TCanvas* canvas) {
  if (OnDrawBackground && buffer_) {
    TCanvas* back = buffer_->Canvas();
    OnDrawBackground(this, back);
    DrawContent(back);
    // Shifted so that the part under the field lands at its origin: a field at (30, 40) draws the
    // buffer at (-30, -40).
    canvas->Draw(-field.Left(), -field.Top(), buffer_.get());
    return;
  }
  canvas->Brush()->SetColor(field.Color());
  canvas->FillRect(field.ClientRect());
}

void TExerControl::MoveOrigin(int& origin, int top) {
  const int move = top - origin;
  if (move == 0) return;
  // Set before the repaint, which draws from the new origin.
  origin = top;
  // Moving the pixels would drag the owner's background along, and a move beyond the client height
  // leaves nothing to reuse.
  if (ownerDrawBackground_ || std::abs(move) > ClientHeight() || !HandleAllocated()) {
    Invalidate();
  } else {
    ScrollWindow(Handle(), 0, -move, nullptr, nullptr);
  }
  if (scrollbar_ != nullptr) scrollbar_->SetPosition(origin + 1);
}

void TExerControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased; Paint covers the whole client area, so erasing would
      // only flicker.
      message.Result = 1;
      return;
    case WM_WINDOWPOSCHANGED:
      // Goes first so that the layout below sees the new size.
      TCustomControl256::Dispatch(message);
      if (ComponentState().Contains(csDestroying) || ControlState().Contains(csDestroyingHandle)) return;
      if (ownerDrawBackground_) {
        ResizeBuffer();
        Invalidate();
      }
      Relayout();
      UpdateScrollbar();
      return;
    case CM_VISIBLECHANGED:
      TCustomControl256::Dispatch(message);
      if (!ownerDrawBackground_) return;
      if (Visible()) {
        ResizeBuffer();
        Invalidate();
      } else {
        // A hidden exercise holds no bitmap; showing it creates one again.
        buffer_.reset();
      }
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}
