// Painting a windowed control: its own window, then the graphic controls
// on it.
#include "platform/vcl/controls/base/WinControl.h"

#include <algorithm>

#include "platform/windows/WinUser.h"

// A DC in WParam belongs to the caller and is painted on as it is. Only with WParam 0 does
// BeginPaint supply one, and EndPaint must then match it.
void TWinControl::PaintHandler(TMessage& message) {
  HDC dc = HDC(message.WParam);
  PAINTSTRUCT paint;
  if (dc == 0) dc = BeginPaint(handle_, &paint);
  int saved = SaveDC(dc);
  // Opaque graphic children paint their own area.
  for (TControl* control : controls_) {
    if (control->Visible() && control->ControlStyle().Contains(csOpaque)) {
      RECT r = control->BoundsRect();
      ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
  }
  PaintWindow(dc);
  // Restoring drops the excluded rectangles, without which the opaque children could not paint in
  // PaintControls.
  RestoreDC(dc, saved);
  PaintControls(dc, nullptr);
  if (message.WParam == 0) EndPaint(handle_, &paint);
}

void TWinControl::PaintWindow(HDC dc) {
  TMessage message{WM_PAINT, WPARAM(dc), 0, 0};
  DefaultHandler(message);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  // A null first paints the whole list; one that is not in the list gives end() and paints
  // nothing. Later controls paint over earlier ones.
  auto start = first != nullptr ? std::find(controls_.begin(), controls_.end(), first) : controls_.begin();
  for (auto at = start; at != controls_.end(); ++at) {
    TControl* control = *at;
    RECT bounds = control->BoundsRect();
    if (!control->Visible() || !RectVisible(dc, &bounds)) continue;
    control->PaintTo(dc, bounds.left, bounds.top);
  }
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
  const int saved = EnterPaintAt(dc, x, y);
  Perform(WM_ERASEBKGND, WPARAM(dc), 0);
  // The DC travels in WParam, where PaintHandler looks for it. The windowed children are then
  // painted one by one, since PaintHandler covers only the graphic ones.
  Perform(WM_PAINT, WPARAM(dc), 0);
  for (TControl* control : winControls_)
    if (control->Visible()) control->PaintTo(dc, control->Left(), control->Top());
  RestoreDC(dc, saved);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(new TControlCanvas) {
  canvas_->SetControl(this);
}

TCustomControl::~TCustomControl() { canvas_->FreeHandle(); }

void TCustomControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT) return TWinControl::Dispatch(message);
  // The flag stands only while WM_PAINT is being dispatched.
  SetControlState(ControlState().Include(csCustomPaint));
  TWinControl::Dispatch(message);
  SetControlState(ControlState().Exclude(csCustomPaint));
}

void TCustomControl::PaintWindow(HDC dc) {
  canvas_->FreeHandle();
  canvas_->SetHandle(dc);
  Paint();
  // The canvas only borrows the DC for the length of Paint; its owner releases it.
  canvas_->SetHandle(0);
}
