// A speech balloon that pops up beside a tool window and shows one help
// picture, its pointer on the left aimed at a spot of the window.
#pragma once

#include <array>

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace vxedit {

class TCalloutControl final : public TCustomControl {
 public:
  static constexpr int kPointerWidth = 60;

  explicit TCalloutControl(TComponent* owner);

  // Not owned; drawn transparent. The balloon takes its size from it.
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* bitmap);
  // The pointer's tip goes to the screen point; shown without taking the
  // focus and without a change of size.
  void ShowAt(int x, int y);
  // The pointer's corners, its tip at the left edge half-way down.
  std::array<POINT, 3> Pointer() const;

  void Dispatch(::TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Paint() override;

 private:
  void BuildShape();

  TBitmap* bitmap_ = nullptr;
};

}  // namespace vxedit
