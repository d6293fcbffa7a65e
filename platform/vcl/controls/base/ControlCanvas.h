// A canvas on the device context of a control: the window's own for a
// windowed control, the parent's clipped to the bounds for a graphic one.
#pragma once

#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/window/UserTypes.h"

class TControl;

class TControlCanvas final : public TCanvas {
 public:
  ~TControlCanvas() override;
  TControl* Control() const { return control_; }
  void SetControl(TControl* control);
  // Gives back a device context the canvas asked for itself.
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  TControl* control_ = nullptr;
  HDC dc_ = 0;
  HWND window_ = 0;
};

// Frees the device contexts control canvases took while handling a message.
void FreeDeviceContexts();
