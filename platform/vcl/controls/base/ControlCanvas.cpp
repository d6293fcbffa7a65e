/*
 * Lends a canvas the device context of its control and returns it on FreeHandle, on a change of
 * control or on destruction. A static list records each canvas holding one, so FreeDeviceContexts
 * can release them together.
 */
#include "platform/vcl/controls/base/ControlCanvas.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/windows/WinUser.h"

namespace {

// Control canvases that took a device context while a message was handled.
std::vector<TControlCanvas*>& CanvasesWithDc() {
  static std::vector<TControlCanvas*> canvases;
  return canvases;
}

}  // namespace

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* control) {
  if (control_ == control) return;
  FreeHandle();
  control_ = control;
}

void TControlCanvas::CreateHandle() {
  if (control_ == nullptr || dc_ != 0) return;
  if (auto windowed = dynamic_cast<TWinControl*>(control_)) {
    window_ = windowed->Handle();
    dc_ = GetDC(window_);
  } else if (TWinControl* parent = control_->Parent()) {
    window_ = parent->Handle();
    dc_ = GetDC(window_);
    // Moves the origin first, because the clip rectangle is given in logical coordinates; (0, 0)
    // is then the control's own corner.
    SetViewportOrgEx(dc_, control_->Left(), control_->Top(), nullptr);
    IntersectClipRect(dc_, 0, 0, control_->Width(), control_->Height());
  }
  if (dc_ == 0) return;
  SetHandle(dc_);
  CanvasesWithDc().push_back(this);
}

void TControlCanvas::FreeHandle() {
  // A handle set from outside leaves dc_ at 0 and is not released here.
  if (dc_ == 0) return;
  SetHandle(0);
  ReleaseDC(window_, dc_);
  dc_ = 0;
  window_ = 0;
  auto& canvases = CanvasesWithDc();
  // FreeDeviceContexts loops until the list is empty, so it ends only because of this removal.
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

void FreeDeviceContexts() {
  while (!CanvasesWithDc().empty()) CanvasesWithDc().back()->FreeHandle();
}
