// The small buttons of the caption bar: close, minimise, maximise, drawn as
// lines in the button's colour, and the system box.
#pragma once

#include <functional>

#include "platform/vcl/controls/base/GraphicControl.h"

class TDrawButton final : public TGraphicControl {
 public:
  explicit TDrawButton(TComponent* owner);

  // 0 close, 1 minimise, 2 maximise, 3 system box.
  int Kind() const { return kind_; }
  void SetKind(int kind);
  // Flat: a frame only while hot.
  bool FlatStyle() const { return flatStyle_; }
  void SetFlatStyle(bool flat);
  bool Hot() const { return hot_; }
  // Answered to palette queries.
  HPALETTE PaletteHandle() const { return palette_; }
  void SetPaletteHandle(HPALETTE palette) { palette_ = palette; }

  std::function<void(TDrawButton*)> OnButtonClick;

  void Click() override;
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void SetHot(bool hot);
  void DrawFrame(HDC dc);
  void DrawGlyph(HDC dc);

  int kind_ = 0;
  HPALETTE palette_ = 0;
  bool flatStyle_ = true;
  bool hot_ = false;
  bool leftDown_ = false;
};
