// What the palette-aware check box and radio button share: the scheme, hot
// tracking of the mouse, the left button held on the control, and the
// caption beside the box with its focus rectangle.
#pragma once

#include <functional>
#include <string>

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/windows/WinUser.h"

// Draws the box (or the text) instead of the control; IsChecked is the state.
using TDrawCheckBoxEvent =
    std::function<void(TPersistent* sender, TCanvas* canvas, const RECT& rect, bool isChecked)>;

// The width of the caption column that the box takes.
constexpr int kButtonBoxColumn = 16;

// Draws caption in rect as a button caption (one line, vertically centred,
// '&' marking the accelerator) in color; with focused, the focus rectangle
// around it in back.
void DrawButtonCaption(TCanvas& canvas, RECT rect, const std::string& caption, TColor color, bool focused,
                       TColor back);
// The same for a wide caption, one line through DrawSingleLineW; its focus
// rectangle stays within client.
void DrawButtonCaptionW(TCanvas& canvas, RECT rect, const std::u16string& caption, TColor color, bool focused,
                        TColor back, const RECT& client);
// The caption's rectangle beside a box: right of it (taRightJustify) or left of it.
RECT ButtonCaptionRect(const RECT& client, TAlignment alignment);

template <class Base>
class TPaletteButton : public TPaletteAware<Base> {
 public:
  explicit TPaletteButton(TComponent* owner) : TPaletteAware<Base>(owner) {}

  bool Hot() const { return hot_; }
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D) {
    if (ctl3D_ == ctl3D) return;
    ctl3D_ = ctl3D;
    this->Invalidate();
  }

  TDrawCheckBoxEvent OnDrawText;

 protected:
  bool WhitensCaptionOnDark() const override { return true; }
  // The left button went down on the control and is still held.
  bool Pressed() const { return pressed_; }
  void ForgetPress() { pressed_ = false; }
  // The box's left edge: at the client's left with the text right of it,
  // else at the right end.
  int BoxLeft(int size) const { return this->Alignment() == taRightJustify ? 0 : this->ClientWidth() - size; }

  // Handles what both buttons do alike; false for other messages.
  bool DispatchCommon(TMessage& message) {
    switch (message.Msg) {
      case WM_ERASEBKGND:
        message.Result = 1;
        return true;
      case CM_ENABLEDCHANGED:
        TPaletteAware<Base>::Dispatch(message);
        this->Invalidate();
        return true;
      case WM_LBUTTONDOWN:
        pressed_ = true;
        TPaletteAware<Base>::Dispatch(message);
        this->Repaint();
        SetCapture(this->Handle());
        return true;
      case WM_LBUTTONUP:
        pressed_ = false;
        TPaletteAware<Base>::Dispatch(message);
        return true;
      default:
        return false;
    }
  }
  // Hot := the point lies in the client; true when that changed. The mouse
  // stays captured while the control is hot, so that leaving it is seen.
  bool TrackHot(LPARAM point) {
    const RECT client = this->ClientRect();
    const POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const bool hot = PtInRect(&client, p) != FALSE;
    const bool changed = hot != hot_;
    if (changed) {
      hot_ = hot;
      this->Repaint();
    }
    if (hot && GetCapture() != this->Handle()) SetCapture(this->Handle());
    if (!hot && GetCapture() == this->Handle()) ReleaseCapture();
    return changed;
  }
  // The caption (through OnDrawText when assigned) beside the box.
  void PaintCaption(TCanvas& canvas, bool checked) {
    PaintCaptionBy(canvas, checked, [&](const RECT& rect, TColor color) {
      DrawButtonCaption(canvas, rect, this->Caption(), color, this->Focused(), this->BackColor());
    });
  }
  // The wide caption in place of the 8-bit one.
  void PaintCaptionW(TCanvas& canvas, bool checked, const std::u16string& caption) {
    PaintCaptionBy(canvas, checked, [&](const RECT& rect, TColor color) {
      DrawButtonCaptionW(canvas, rect, caption, color, this->Focused(), this->BackColor(),
                         this->ClientRect());
    });
  }

 private:
  template <class DrawText>
  void PaintCaptionBy(TCanvas& canvas, bool checked, DrawText drawText) {
    const RECT rect = ButtonCaptionRect(this->ClientRect(), this->Alignment());
    SetBkMode(canvas.Handle(), TRANSPARENT);
    if (OnDrawText) {
      OnDrawText(this, &canvas, rect, checked);
      return;
    }
    drawText(rect, this->Enabled() ? this->Font()->Color() : this->ShadColor());
  }

  bool hot_ = false;
  bool pressed_ = false;
  bool ctl3D_ = true;
};
