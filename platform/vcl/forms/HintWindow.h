// The window that shows a control's hint near the mouse.
#pragma once

#include <functional>
#include <string>

#include "platform/vcl/controls/base/WinControl.h"

class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* owner);
  // Shows text in rect (screen coordinates) without taking the focus.
  virtual void ActivateHint(RECT rect, const std::string& hint);
  virtual void ActivateHintData(RECT rect, const std::string& hint, void* data) { ActivateHint(rect, hint); }
  // The rectangle at 0, 0 that text needs.
  virtual RECT CalcHintRect(int maxWidth, const std::string& hint, void* data);
  // Hides the window.
  void ReleaseHandle();

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool ShowsWithoutParent() const override { return true; }
  void Paint() override;
};

// Makes the application's hint window; a unit may install its own class.
using THintWindowClass = std::function<THintWindow*(TComponent* owner)>;
extern THintWindowClass HintWindowClass;
