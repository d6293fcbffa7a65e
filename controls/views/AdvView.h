// What the scheme's tree and list views share: the scheme's sunken border,
// and two external scroll bars of the form that stand over the view's own
// and mirror them (placed beside the view, shown while the view's own bar
// is, ranges and positions kept in step).
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "controls/std/AdvScrollbar.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

namespace advview {

// Pixels of the view's border: 2 sunken, 1 plain, 0 none.
int BorderWidth(TBorderStyle style, bool ctl3D);
// The view's own bar: its style bit is set and its values can be read.
bool NativeBarShown(HWND view, int bar);
// Places bar over the view's own bar of that side, shown exactly when that
// one is; bounds in the view's parent's coordinates.
void PlaceBar(TAdvScrollbar* bar, TWinControl* view, int side, int border);
// The view's own bar's values (zero without its style bit); the external
// bar takes them, 1-based, when there is something to scroll.
SCROLLINFO SyncBar(TAdvScrollbar* bar, HWND view, int side);
// The scheme's sunken border, and the corner between two shown external
// bars filled with ShadColor.
void PaintFrame(HWND view, HPALETTE palette, TColor back, TColor high, TColor shad, bool sunken, bool corner,
                int border);

}  // namespace advview

template <class Base>
class TAdvView : public TPaletteAware<Base> {
 public:
  explicit TAdvView(TComponent* owner) : TPaletteAware<Base>(owner) {}

  // Not owned: bars of the form beside the view.
  TAdvScrollbar* VScroll() const { return vScroll_; }
  void SetVScroll(TAdvScrollbar* bar) { TakeBar(vScroll_, bar); }
  TAdvScrollbar* HScroll() const { return hScroll_; }
  void SetHScroll(TAdvScrollbar* bar) { TakeBar(hScroll_, bar); }

  void PlaceScrollBars() {
    if (!this->HandleAllocated()) return;
    const int border = advview::BorderWidth(this->BorderStyle(), this->Ctl3D());
    advview::PlaceBar(vScroll_, this, SB_VERT, border);
    advview::PlaceBar(hScroll_, this, SB_HORZ, border);
  }
  void SyncScrollBars() {
    if (!this->HandleAllocated()) return;
    advview::SyncBar(vScroll_, this->Handle(), SB_VERT);
    HorizontalSynced(advview::SyncBar(hScroll_, this->Handle(), SB_HORZ));
  }

  void Dispatch(TMessage& message) override {
    switch (message.Msg) {
      case WM_NCPAINT:
        if (BothBars())
          message.Result = 1;
        else
          TPaletteAware<Base>::Dispatch(message);
        PaintFrame();
        return;
      case WM_PAINT:
        TPaletteAware<Base>::Dispatch(message);
        PaintFrame();
        return;
      case CM_COLORCHANGED:
        TPaletteAware<Base>::Dispatch(message);
        for (TAdvScrollbar* bar : {vScroll_, hScroll_})
          if (bar != nullptr)
            bar->SetColors(this->PaletteHandle(), this->BackColor(), this->HighColor(), this->ShadColor());
        this->Invalidate();
        return;
      default:
        TPaletteAware<Base>::Dispatch(message);
    }
  }

 protected:
  // The horizontal values of the last synchronising.
  virtual void HorizontalSynced(const SCROLLINFO&) {}
  void CreateWnd() override {
    TPaletteAware<Base>::CreateWnd();
    for (TAdvScrollbar* bar : {vScroll_, hScroll_})
      if (bar != nullptr) bar->SetRelativeControl(this);
    PlaceScrollBars();
  }
  void Notification(TComponent* component, TOperation operation) override {
    TPaletteAware<Base>::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == vScroll_) vScroll_ = nullptr;
    if (component == hScroll_) hScroll_ = nullptr;
  }

 private:
  bool BothBars() const {
    return vScroll_ != nullptr && hScroll_ != nullptr && !this->ComponentState().Contains(csDesigning);
  }
  void TakeBar(TAdvScrollbar*& field, TAdvScrollbar* bar) {
    field = bar;
    if (bar == nullptr) return;
    bar->FreeNotification(this);
    bar->SetVisible(false);
    bar->SetRelativeControl(this);
    bar->SetListMode(true);
    PlaceScrollBars();
    SyncScrollBars();
  }
  void PaintFrame() {
    if (!this->HandleAllocated()) return;
    const bool corner =
        vScroll_ != nullptr && hScroll_ != nullptr && vScroll_->Visible() && hScroll_->Visible();
    advview::PaintFrame(this->Handle(), this->PaletteHandle(), this->BackColor(), this->HighColor(),
                        this->ShadColor(), this->BorderStyle() == bsSingle && this->Ctl3D(), corner,
                        advview::BorderWidth(this->BorderStyle(), this->Ctl3D()));
  }

  TAdvScrollbar* vScroll_ = nullptr;
  TAdvScrollbar* hScroll_ = nullptr;
};
