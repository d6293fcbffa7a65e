// A grid of the characters 32 to 255 of one 8-bit face, 28 columns by 8
// rows, with a magnifying pop-up that shows the selected character while
// the user clicks or moves with the keys.
#pragma once

#include "controls/scheme/Control256.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

namespace vxedit {

// The pop-up: the one character of its caption, large, on its colour, with
// a shadow along its right and bottom edges.
class TCharPreview final : public TCustomControl {
 public:
  static constexpr int kSize = 36;
  explicit TCharPreview(TComponent* owner);
  void Dispatch(::TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
};

class TCharMap final : public TCustomControl256 {
 public:
  static constexpr int kColumns = 28;
  static constexpr int kRows = 8;
  static constexpr BYTE kFirstChar = 32;
  static constexpr BYTE kLastChar = 255;

  explicit TCharMap(TComponent* owner);

  BYTE SelChar() const { return selChar_; }
  // Repaints both cells and the preview; no OnChange.
  void SetSelChar(BYTE code);
  TColor SelColor() const { return selColor_; }
  void SetSelColor(TColor color);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);
  int GridSize() const { return gridSize_; }
  // Limited to 12 .. 24; the control takes the size the grid needs.
  void SetGridSize(int size);
  // The cell of a character in client pixels.
  RECT CellRect(BYTE code) const;
  // Made on first use.
  TCharPreview* Preview() const { return preview_; }
  // Places the preview beside the selected cell and shows it.
  void ShowPreview();
  void HidePreview();

  TNotifyEvent OnChange;

  void SetBounds(int left, int top, int width, int height) override;
  void Dispatch(::TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;

 private:
  int BorderWidth() const;
  void PaintCell(HDC dc, BYTE code);
  void InvalidateCell(BYTE code);
  // Selects code, repaints and reports the change.
  void MoveTo(BYTE code);
  void DrawBorder();

  BYTE selChar_ = kFirstChar;
  TColor selColor_ = clRed;
  TColor selFontColor_ = clWhite;
  TBorderStyle borderStyle_ = bsSingle;
  bool ctl3D_ = true;
  int gridSize_ = 16;
  TCharPreview* preview_ = nullptr;
};

}  // namespace vxedit
